/*
 * Keeps the Security module's per-user rows. CheckPasswordAndExpiry maintains the Users row, with
 * its password copy, modification time and grace-login count, inside one transaction. The screen
 * functions read, set and delete UserScreen overrides. Privileged names are matched exactly, in
 * letter case.
 */
#include "Security/VantoUserRecords.h"

#include "Data/VantoConnection.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"
#include "Security/VantoPasswordCopy.h"

bool IsPrivilegedLoginName(const QString &login)
{
  return login == VantoSettings::ServerAdminLogin() || login == VantoSettings::AuditorLogin();
}

int CheckPasswordAndExpiry(TVantoConnection &connection, const QString &userName, const QString &password)
{
  // Privileged logins return -1 without touching the Users table.
  if (IsPrivilegedLoginName(userName))
    return -1;
  const bool expirationEnabled = connection.GetBoolProp(vpPasswordExpirationEnabled);
  const int expirationDays = connection.GetIntProp(vpPasswordExpirationDays);
  PgTransaction transaction(connection.Pg());
  // The first login of a user creates the record; two first logins at once both find it.
  const PgResult existing = connection.Execute(QStringLiteral("SELECT Password FROM Users WHERE UserName = $1 FOR UPDATE"), {userName});
  if (existing.RowCount() == 0) {
    connection.Execute(QStringLiteral("INSERT INTO Users (UserName, Password, LastModified) VALUES ($1, $2, LOCALTIMESTAMP)"
                                      " ON CONFLICT (UserName) DO NOTHING"),
                       {userName, VantoPasswordCopy::Make(password)});
  } else if (!VantoPasswordCopy::Matches(existing.Text(0, 0), password)) {
    connection.Execute(QStringLiteral("UPDATE Users SET Password = $2, LastModified = LOCALTIMESTAMP WHERE UserName = $1"),
                       {userName, VantoPasswordCopy::Make(password)});
  }
  const PgResult record = connection.Execute(
      QStringLiteral("SELECT GraceLogins, LastModified + make_interval(days => $2) < LOCALTIMESTAMP FROM Users WHERE UserName = $1"),
      {userName, expirationDays});
  const int grace = record.Value(0, 0).toInt();
  const bool expired = expirationEnabled && record.Value(0, 1).toBool();
  // Not expired gives -1. Expired with a negative count gives 4. A positive count drops by one, so
  // 3 becomes 2, and 0 stays 0.
  int result = 0;
  if (!expired)
    result = -1;
  else if (grace < 0)
    result = 4;
  else if (grace > 0)
    result = grace - 1;
  // The count is written only when it changed, so an unexpired user already at -1 causes no
  // update.
  if (result != grace)
    connection.Execute(QStringLiteral("UPDATE Users SET GraceLogins = $2 WHERE UserName = $1"), {userName, result});
  transaction.Commit();
  return result;
}

QStringList LoadUserScreens(TVantoConnection &connection, const QString &userName, bool granted)
{
  QStringList screens;
  QueryStrings(connection, QStringLiteral("SELECT ScreenName FROM UserScreen WHERE UserName = $1 AND IsGranted = $2 ORDER BY ScreenName"),
               screens, {userName, granted});
  return screens;
}

TUserScreenChange SetUserScreen(TVantoConnection &connection, const QString &userName, const QString &screenName, int state)
{
  // The server function SetUserScreen does the work, and its integer answer is converted to
  // TUserScreenChange.
  return TUserScreenChange(
      QueryOneValue(connection, QStringLiteral("SELECT SetUserScreen($1, $2, $3)"), {userName, screenName, state}).toInt());
}

void RemoveUserScreens(TVantoConnection &connection, const QString &userName)
{
  connection.ExecuteCommand(QStringLiteral("DELETE FROM UserScreen WHERE UserName = $1"), {userName});
}
