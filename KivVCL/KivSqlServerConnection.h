#pragma once

#include "KivVCL/KivLinkedAdoConnection.h"

// A connection named by server, database, user name and password. A server is
// "host", "host:port", "[ipv6]:port" or a socket folder path; an empty server leaves the
// choice to the standard libpq environment (PGHOST, PGPORT).
class TKivSqlServerConnection : public TKivLinkedAdoConnection
{
public:
  const QString &Server() const { return fServer; }
  const QString &Database() const { return fDatabase; }
  const QString &UserName() const { return fUserName; }
  void SetServer(const QString &value) { fServer = value; }
  void SetDatabase(const QString &value) { fDatabase = value; }
  void SetUserName(const QString &value) { fUserName = value; }
  void SetPassword(const QString &value) { fPassword = value; }

  // Closes, stores the four values and opens.
  void OpenAs(const QString &server, const QString &database, const QString &password, const QString &userName);
  // Acts as Role from now on: SET ROLE, so that session_user still names the login.
  void SetAppRole(const QString &role);

  // The libpq keywords that reach Server (host and port).
  static PgConnectOptions ServerAddressOptions(const QString &server);

protected:
  void DoBeforeConnect() override;
  // Where a server name leads; descendants resolve names of their own (the private server).
  virtual PgConnectOptions ServerOptions(const QString &server) { return ServerAddressOptions(server); }

private:
  QString fServer, fDatabase, fUserName, fPassword;
};
