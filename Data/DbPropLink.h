#pragma once

#include "KivVCL/KivDataChangeNotifier.h"

#include <QStringList>
#include <vector>

class TKivLinkedAdoConnection;

// Typed access to an enumerated set of database-wide settings kept as rows of the
// Property table. A setting without a row has its default; writing the default back
// stores the default marker, so that a later change of the program's default applies.
// Every effective write is reported on the link's change channel.
class TDbPropLink
{
public:
  static const QString DefaultMarker;
  static const QString GuidPropName;

  // Binds the link to Connection and Channel; MemberNames name the properties (their
  // stored names drop the first PrefixLength characters), Defaults give their defaults.
  void Init(TKivLinkedAdoConnection *connection, int channel, const QStringList &defaults, const QStringList &memberNames,
            int prefixLength);

  QString PropName(int member) const;

  QString GetStrPropByName(const QString &name, const QString &defaultValue, bool useMarker);
  void SetStrPropByName(const QString &name, const QString &value, bool useMarker, const QString &defaultValue);

  QString GetStr(int member);
  void SetStr(int member, const QString &value, bool useMarker = true);
  int GetInt(int member);
  void SetInt(int member, int value);
  bool GetBool(int member);
  void SetBool(int member, bool value);

  // While a member is locked its value is read once and served from the cache; locks nest.
  void Lock(int member);
  void Unlock(int member);

  // The identity of the database, a braced GUID created the first time it is asked for.
  QString DatabaseGUID();

private:
  struct Entry {
    QString defaultText;
    int lockCount = 0;
    QString cachedText;
  };

  void CheckConnection(const char *operation) const;
  Entry &At(int member);

  TKivDataChangeNotifier fNotifier;
  QStringList fMemberNames;
  int fPrefixLength = 0;
  std::vector<Entry> fEntries;
};
