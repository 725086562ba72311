#pragma once

#include "Data/DbPropLink.h"
#include "Data/VantoProp.h"
#include "KivVCL/KivSqlServerConnection.h"

// The program's connection: the private server "(local)" or any PostgreSQL server,
// the database-wide settings on change channel 1, and the ID draws.
class TVantoConnection : public TKivSqlServerConnection
{
public:
  static constexpr int PropertyChannel = 1;

  TVantoConnection();

  // Opens as the program's administrative login, for installing and upgrading the schema.
  void OpenAsAuditor(const QString &server, const QString &database);

  int NextTblBkUpID();
  int NextContactID();
  int NextBatchID();
  int NextDonationID();
  int NextGiftID();
  int NextReceiptID();

  QString GetStrProp(TVantoProp prop) { return fProps.GetStr(prop); }
  void SetStrProp(TVantoProp prop, const QString &value, bool useMarker = true) { fProps.SetStr(prop, value, useMarker); }
  bool GetBoolProp(TVantoProp prop) { return fProps.GetBool(prop); }
  void SetBoolProp(TVantoProp prop, bool value) { fProps.SetBool(prop, value); }
  int GetIntProp(TVantoProp prop) { return fProps.GetInt(prop); }
  void SetIntProp(TVantoProp prop, int value) { fProps.SetInt(prop, value); }
  void LockProp(TVantoProp prop) { fProps.Lock(prop); }
  void UnlockProp(TVantoProp prop) { fProps.Unlock(prop); }
  QString DatabaseGUID() { return fProps.DatabaseGUID(); }
  TDbPropLink &Props() { return fProps; }

protected:
  PgConnectOptions ServerOptions(const QString &server) override;

private:
  int DrawId(const char *function);

  TDbPropLink fProps;
};
