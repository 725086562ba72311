/*
 * Reads and writes the settings page's lock-down switches, builds the sa password label and
 * supplies the help text. Apply clears the unlock code and stores both switches inside one
 * transaction, so a failure commits none of them. Each switch whose stored value actually changes
 * gets a log entry.
 */
#include "Security/VantoVerifierSettings.h"

#include "Data/VantoConnection.h"
#include "KivVCL/PgTransaction.h"
#include "Security/VantoDailyServerCode.h"
#include "Security/VantoLogWriter.h"
#include "Security/VantoSecurityVerifier.h"

#include <QObject>

namespace {

void StoreSwitch(TVantoConnection &connection, TVantoProp prop, std::optional<bool> wanted, const char *what, const QString &userName)
{
  // A switch given as nullopt, or already at the wanted value, is neither written nor logged.
  if (!wanted || connection.GetBoolProp(prop) == *wanted)
    return;
  connection.SetBoolProp(prop, *wanted);
  const QString description =
      QStringLiteral("%1 %2 Security Verification").arg(*wanted ? QStringLiteral("Added") : QStringLiteral("Removed"), QLatin1String(what));
  WriteLogEntry(connection, *wanted ? 1 : 10, description, QStringLiteral("Level"), QStringLiteral("Security"), userName);
}

} // namespace

namespace VantoVerifierSettings {

TVerifierSwitches Load(TVantoConnection &connection)
{
  // UnlockedToday is read here along with the two stored switches, so the page can show a switch
  // that is on as suspended.
  return {connection.GetBoolProp(vpLockDatabase), connection.GetBoolProp(vpLockServer), UnlockedToday(connection)};
}

void Apply(TVantoConnection &connection, std::optional<bool> lockDatabase, std::optional<bool> lockServer, const QString &userName)
{
  PgTransaction transaction(connection.Pg());
  // Clearing the unlock code ends the day's unlock, but only when a switch is set to true; nullopt
  // counts as false here, so turning switches off keeps the unlock.
  if (UnlockedToday(connection) && (lockDatabase.value_or(false) || lockServer.value_or(false)))
    connection.SetStrProp(vpUnlockServerCode, QString());
  // Both switches are stored before the single commit.
  StoreSwitch(connection, vpLockServer, lockServer, "Server", userName);
  StoreSwitch(connection, vpLockDatabase, lockDatabase, "Database", userName);
  transaction.Commit();
}

QString SaPasswordText(bool serverChecked, bool unlockedToday)
{
  const QString label = serverChecked ? QObject::tr("sa password until midnight") : QObject::tr("sa password");
  // With serverChecked and an unlocked day this gives "sa password until midnight: (code)"; when
  // not unlocked, the code is masked.
  return label + (unlockedToday ? QStringLiteral(": (%1)").arg(DailyServerCode()) : QStringLiteral(": ******"));
}

QStringList HelpLines()
{
  // The lines are translated one by one, and the empty strings are blank rows between sections.
  return {QObject::tr("----Verify Database Security----"),
          QObject::tr("  1) Verify that owner is 'xtmob-hfqtsta'"),
          QObject::tr("  2) Check fixed database roles:"),
          QObject::tr("      a) public - shouldn't have any explicit permissions on user objects"),
          QObject::tr("      b) db_owner - only have 'dbo' as member"),
          QObject::tr("      c) db_datawriter or db_datareader - only have vanto_application as member"),
          QObject::tr("      d) db_backupoperator - do nothing"),
          QObject::tr("      e) any other fixed database role should have no members"),
          QObject::tr("  3) Check user-defined database roles:"),
          QObject::tr("      a) vanto-defined role (except report_writer), remove explicit permissions"),
          QObject::tr("      b) not vanto-defined role, remove role completely"),
          QObject::tr("  4) Verify that users have no explicit permissions set "),
          QObject::tr("        (security through roles only)"),
          QString(),
          QObject::tr("----Verify Server Security----"),
          QObject::tr("  1) Password protect 'sa' to secret password"),
          QObject::tr("  2) Remove 'sysadmin' privelege from all accounts except 'sa' and 'xtmob-hfqtsta'"),
          QObject::tr("  NOTE:  Using this option disables SQL Server Agent for scheduled backups."),
          QString(),
          QObject::tr("----Unlock SQL Server for Maintenance----"),
          QObject::tr("  1) Generate, set and display password for 'sa'"),
          QObject::tr("  2) Restore NT 'BUILTIN\\Administrators' group back to 'sysadmin' role"),
          QObject::tr("  NOTE: Security verification will be suspended until after midnight.")};
}

} // namespace VantoVerifierSettings
