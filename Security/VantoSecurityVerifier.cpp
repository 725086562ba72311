/*
 * Brings the PostgreSQL roles and grants of a database, and the superusers of its server, into the
 * shape the program expects, recording one line for each change. Each verification runs in one
 * transaction that first takes a shared advisory lock. NormaliseRights does most of the work: for
 * each object it lists for a grantee, it compares the held privileges with a wanted set from a
 * callback, revoking extras before granting what is missing. VerifySecurity picks the
 * verifications from the database's lock properties and today's unlock state. UnlockServer stores
 * the hash that makes UnlockedToday true.
 */
#include "Security/VantoSecurityVerifier.h"

#include "Data/VantoConnection.h"
#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoServerAdmin.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"
#include "Security/VantoDailyServerCode.h"
#include "Security/VantoLogWriter.h"
#include "Shell/VantoInterfaces.h"

#include <QObject>
#include <algorithm>
#include <functional>

namespace {

// Used as the first lock key, with 0 as the second, so every verification contends for the same
// lock.
constexpr int VerificationLockClass = 74657;

// Serialises the verifications of one database (or, on the maintenance database, of the
// server) until the transaction ends.
void LockVerification(TVantoConnection &connection)
{
  // A transaction-scoped advisory lock is released when the current transaction ends, so a
  // transaction must already be open here.
  CheckInTransaction(connection, QStringLiteral("Locking the verification"));
  // pg_advisory_xact_lock waits instead of failing, so a second workstation blocks here until the
  // first commits or rolls back.
  connection.Execute(QStringLiteral("SELECT pg_advisory_xact_lock($1, 0)"), {VerificationLockClass});
}

const QString ReportWriterRole = QStringLiteral("report-writer");

QString ObjectText(const TDbObjectRights &object)
{
  // The array is indexed by ObjectKind, so its order has to follow the enum's values.
  static const char *const kinds[] = {"table", "view", "sequence", "function"};
  return QStringLiteral("%1 %2").arg(QLatin1String(kinds[object.ObjectKind]), object.Name);
}

QStringList SortedPrivileges(const QSet<QString> &set)
{
  // Sorting makes the order of the revokes, grants and change lines the same on every run, since
  // QSet's iteration order is unspecified.
  QStringList list(set.begin(), set.end());
  list.sort();
  return list;
}

using WantedRights = std::function<QSet<QString>(const TDbObjectRights &)>;

// Gives Grantee exactly the rights Wanted names on each object. Shown is its name in the list of changes.
void NormaliseRights(TVantoDatabaseRoles &roles, const QString &grantee, const QString &shown, const WantedRights &wanted,
                     QStringList &changes)
{
  // Revokes come before grants for each object. For example, held {SELECT, TRUNCATE} and wanted
  // {SELECT, INSERT} revokes TRUNCATE and then grants INSERT; an object already matching adds no
  // line.
  for (const TDbObjectRights &object : roles.ObjectRights(grantee)) {
    const QSet<QString> want = wanted(object);
    for (const QString &privilege : SortedPrivileges(object.Privileges - want)) {
      roles.Revoke(object, privilege, grantee);
      changes << QStringLiteral("Revoked %1 on %2 from %3").arg(privilege, ObjectText(object), shown);
    }
    for (const QString &privilege : SortedPrivileges(want - object.Privileges)) {
      roles.Grant(object, privilege, grantee);
      changes << QStringLiteral("Granted %1 on %2 to %3").arg(privilege, ObjectText(object), shown);
    }
  }
}

// Passed as Wanted to strip a grantee of every privilege it holds.
QSet<QString> NoRights(const TDbObjectRights &) { return {}; }

QSet<QString> ApplicationRights(const TDbObjectRights &object)
{
  switch (object.ObjectKind) {
  case TDbObjectRights::Table: {
    // Names are compared in lower case because PostgreSQL folds unquoted identifiers. The password
    // copies and overrides get nothing, and the log only gets SELECT and INSERT, so rows written
    // there cannot be changed or removed through this role.
    const QString table = object.Name.toLower();
    if (table == QLatin1String("users") || table == QLatin1String("userscreen"))
      return {};
    if (table == QLatin1String("tblbkup"))
      return {QStringLiteral("SELECT"), QStringLiteral("INSERT")};
    return {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
  }
  case TDbObjectRights::View: return {QStringLiteral("SELECT")};
  case TDbObjectRights::Sequence: return {QStringLiteral("USAGE")};
  case TDbObjectRights::Function: return {QStringLiteral("EXECUTE")};
  }
  // Reached only for an ObjectKind outside the four cases, which then gets no rights.
  return {};
}

// The match ignores case so that declared report names match catalog names that differ only in
// case.
bool Declared(const QStringList &names, const QString &name) { return names.contains(name, Qt::CaseInsensitive); }

void CreateRoleIfMissing(TVantoDatabaseRoles &roles, const QString &bareName, bool inherit, QStringList &changes)
{
  // An existing role is left as it is, even when its inherit setting differs from Inherit.
  if (roles.RoleExists(bareName))
    return;
  roles.CreateRole(bareName, inherit);
  changes << QStringLiteral("Created role %1").arg(bareName);
}

void VerifyApplicationRole(TVantoDatabaseRoles &roles, QStringList &changes)
{
  CreateRoleIfMissing(roles, TVantoDatabaseRoles::ApplicationRole, true, changes);
  CreateRoleIfMissing(roles, TVantoDatabaseRoles::GateRole, false, changes);
  // With INHERIT off, the gate does not use the application role's rights automatically through
  // its membership; they apply only after SET ROLE to the application role.
  if (roles.InheritsRights(TVantoDatabaseRoles::GateRole)) {
    roles.SetInheritsRights(TVantoDatabaseRoles::GateRole, false);
    changes << QStringLiteral("Made %1 inherit no rights").arg(TVantoDatabaseRoles::GateRole);
  }
  if (!roles.IsRoleMember(TVantoDatabaseRoles::ApplicationRole, roles.RealName(TVantoDatabaseRoles::GateRole))) {
    roles.AddRoleMember(TVantoDatabaseRoles::ApplicationRole, roles.RealName(TVantoDatabaseRoles::GateRole));
    changes << QStringLiteral("Added %1 to %2").arg(TVantoDatabaseRoles::GateRole, TVantoDatabaseRoles::ApplicationRole);
  }
}

QString CurrentDatabaseOwner(TVantoConnection &database)
{
  // datdba is the owner's OID, which pg_get_userbyid turns into a role name.
  return QueryOneValue(
             database,
             QStringLiteral("SELECT pg_catalog.pg_get_userbyid(datdba) FROM pg_catalog.pg_database WHERE datname = current_database()"))
      .toString();
}

} // namespace

QStringList VerifyDatabaseRoles(TVantoConnection &database, const QStringList &reportViews, const QStringList &reportObjects)
{
  // The flash window lives until the function returns or throws, because the unique_ptr owns it.
  const std::unique_ptr<IKivFlashWindow> flash = KivUi().ShowFlash(QObject::tr("Verifying database roles..."));
  QStringList changes;
  PgTransaction transaction(database.Pg());
  LockVerification(database);
  TVantoDatabaseRoles roles(database);
  // Roles are created before any NormaliseRights call, so RealName below can resolve them.
  VerifyApplicationRole(roles, changes);
  // A true result is recorded as a change made.
  if (roles.RevokePublicConnect())
    changes << QStringLiteral("Revoked CONNECT and TEMPORARY on the database from PUBLIC");
  NormaliseRights(roles, TVantoDatabaseRoles::Public, TVantoDatabaseRoles::Public, NoRights, changes);
  NormaliseRights(roles, roles.RealName(TVantoDatabaseRoles::ApplicationRole), TVantoDatabaseRoles::ApplicationRole, ApplicationRights,
                  changes);
  // securityadmin is skipped here, so this function never creates it.
  for (const QString &role : KnownRoles())
    if (role != QLatin1String("securityadmin"))
      CreateRoleIfMissing(roles, role, true, changes);
  // report-writer keeps SELECT only on declared views and EXECUTE only on declared functions;
  // every other right it holds is revoked.
  NormaliseRights(
      roles, roles.RealName(ReportWriterRole), ReportWriterRole,
      [&](const TDbObjectRights &object) -> QSet<QString> {
        if (object.ObjectKind == TDbObjectRights::View && Declared(reportViews, object.Name))
          return {QStringLiteral("SELECT")};
        if (object.ObjectKind == TDbObjectRights::Function && Declared(reportObjects, object.Name))
          return {QStringLiteral("EXECUTE")};
        return {};
      },
      changes);
  // Changes become visible together only at this commit.
  transaction.Commit();
  return changes;
}

QStringList VerifyServerSecurity(TVantoServerAdmin &server)
{
  const std::unique_ptr<IKivFlashWindow> flash = KivUi().ShowFlash(QObject::tr("Verifying server security..."));
  QStringList changes;
  PgTransaction transaction(server.Connection().Pg());
  LockVerification(server.Connection());
  const QString sa = VantoSettings::ServerAdminLogin();
  if (server.LoginExists(sa)) {
    // The password is set on every run, even when it already holds the day's code, so a line is
    // always added while the login exists.
    server.SetLoginPassword(sa, DailyServerCode());
    changes << QStringLiteral("Set the password of %1 to the day's code").arg(sa);
  }
  const QStringList kept{sa, VantoSettings::AuditorLogin(), server.BootstrapSuperuser()};
  // kept.contains compares case-sensitively, so a member whose name differs only in case is
  // removed from sysadmin.
  for (const QString &member : server.ServerRoleMembers(TServerRole::SysAdmin))
    if (!kept.contains(member)) {
      server.DropServerRoleMember(member, TServerRole::SysAdmin);
      changes << QStringLiteral("Removed %1 from sysadmin").arg(member);
    }
  transaction.Commit();
  return changes;
}

QStringList VerifyDatabaseSecurity(TVantoConnection &database)
{
  const std::unique_ptr<IKivFlashWindow> flash = KivUi().ShowFlash(QObject::tr("Verifying database security..."));
  // The owner is checked before the transaction opens, so a wrong database throws before anything
  // is changed.
  if (CurrentDatabaseOwner(database).compare(VantoSettings::AuditorLogin(), Qt::CaseInsensitive) != 0)
    throw EKivError(QObject::tr("This is not a VANTO Database.  Please select one that is."));
  QStringList changes;
  PgTransaction transaction(database.Pg());
  LockVerification(database);
  TVantoDatabaseRoles roles(database);

  if (roles.RevokePublicConnect())
    changes << QStringLiteral("Revoked CONNECT and TEMPORARY on the database from PUBLIC");
  NormaliseRights(roles, TVantoDatabaseRoles::Public, TVantoDatabaseRoles::Public, NoRights, changes);
  // Who belongs to the owner acts as the owner.
  QStringList ownerMembers;
  QueryStrings(database,
               QStringLiteral("SELECT m.rolname FROM pg_catalog.pg_auth_members a JOIN pg_catalog.pg_roles m ON m.oid = a.member"
                              " WHERE a.roleid = (SELECT datdba FROM pg_catalog.pg_database WHERE datname = current_database())"
                              " ORDER BY 1"),
               ownerMembers);
  for (const QString &member : ownerMembers) {
    // The owner was just checked to equal the auditor login, which is why that name stands for the
    // owner role here.
    database.Pg().CommandFormatted(QStringLiteral("REVOKE %I FROM %I"), {VantoSettings::AuditorLogin(), member});
    changes << QStringLiteral("Removed %1 from the members of the owner %2").arg(member, VantoSettings::AuditorLogin());
  }
  VerifyApplicationRole(roles, changes);
  const QString gate = roles.RealName(TVantoDatabaseRoles::GateRole);
  // Every member except the gate is removed, so the gate becomes the only path into the
  // application role.
  for (const QString &member : roles.RoleMembers(TVantoDatabaseRoles::ApplicationRole))
    if (member != gate) {
      roles.DropRoleMember(TVantoDatabaseRoles::ApplicationRole, member);
      changes << QStringLiteral("Removed %1 from %2").arg(member, TVantoDatabaseRoles::ApplicationRole);
    }

  const QStringList own{TVantoDatabaseRoles::ApplicationRole, TVantoDatabaseRoles::GateRole, ReportWriterRole};
  QStringList databaseRoles = roles.ListRoles();
  std::reverse(databaseRoles.begin(), databaseRoles.end());
  for (const QString &role : databaseRoles) {
    if (own.contains(role))
      continue;
    // Known roles stay but lose their own rights. Unknown roles have their members removed before
    // the role is dropped, and only the drop adds a change line.
    if (KnownRoles().contains(role)) {
      NormaliseRights(roles, roles.RealName(role), role, NoRights, changes);
    } else {
      for (const QString &member : roles.RoleMembers(role))
        roles.DropRoleMember(role, member);
      roles.DropRole(role);
      changes << QStringLiteral("Removed role %1").arg(role);
    }
  }
  // Users and roles from elsewhere: security rests on the program's roles alone.
  QStringList program;
  // The program's roles are named by their bare names; Grantees is compared against their real
  // names, so each name is mapped with RealName first.
  for (const QString &role : own)
    program << roles.RealName(role);
  for (const QString &grantee : roles.Grantees())
    if (!program.contains(grantee))
      NormaliseRights(roles, grantee, grantee, NoRights, changes);
  transaction.Commit();
  return changes;
}

// The stored hash matches only while DailyServerCode returns the same code, so an unlock lapses
// when the code changes.
bool UnlockedToday(TVantoConnection &database) { return UnlockCodeMatches(database.GetStrProp(vpUnlockServerCode), DailyServerCode()); }

bool ServerVerificationInForce(TVantoConnection &database) { return database.GetBoolProp(vpLockServer) && !UnlockedToday(database); }

bool DatabaseVerificationInForce(TVantoConnection &database) { return database.GetBoolProp(vpLockDatabase) && !UnlockedToday(database); }

QStringList VerifySecurity(TVantoServerAdmin &server, TVantoConnection &database, const QStringList &reportViews,
                           const QStringList &reportObjects)
{
  // The owner check runs only when database verification is in force, and before anything else, so
  // the server is never verified against a database that fails it.
  const bool databaseInForce = DatabaseVerificationInForce(database);
  if (databaseInForce && CurrentDatabaseOwner(database).compare(VantoSettings::AuditorLogin(), Qt::CaseInsensitive) != 0)
    throw EKivError(QObject::tr("This is not a VANTO Database.  Please select one that is."));
  QStringList changes;
  if (ServerVerificationInForce(database))
    changes << VerifyServerSecurity(server);
  // The database roles are verified on every call, after the server and before the database
  // itself.
  changes << VerifyDatabaseRoles(database, reportViews, reportObjects);
  if (databaseInForce)
    changes << VerifyDatabaseSecurity(database);
  return changes;
}

void UnlockServer(TVantoServerAdmin &server, TVantoConnection &database, const QString &userName)
{
  const QString code = DailyServerCode();
  const QString sa = VantoSettings::ServerAdminLogin();
  // Only the password depends on the login existing; the hash and the severity-10 log entry are
  // written in every case, without a transaction or the verification lock.
  if (server.LoginExists(sa))
    server.SetLoginPassword(sa, code);
  database.SetStrProp(vpUnlockServerCode, UnlockCodeHash(code));
  WriteLogEntry(database, 10, QStringLiteral("SQL Server has been unlocked for the day."), QStringLiteral("Level"),
                QStringLiteral("Security"), userName);
}
