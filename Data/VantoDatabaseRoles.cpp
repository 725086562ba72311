/*
 * Manages the PostgreSQL roles and object privileges of one database. Its roles carry a prefix
 * built from the database's oid; callers pass bare names, which RealName turns into stored ones,
 * and ListRoles and RolesOf strip the prefix again. A login becomes a database user by getting
 * CONNECT and membership of the gate role, and loses both plus every prefixed membership when
 * dropped. ObjectRights, Grantees, Grant and Revoke read and change privileges on the public
 * schema's own objects, with PUBLIC handled as grantee oid 0.
 */
#include "Data/VantoDatabaseRoles.h"

#include "Data/VantoConnection.h"
#include "Data/VantoNames.h"
#include "KivVCL/KivQuery.h"

namespace {

// The database's own objects with their owner and access list (the default one when none
// was set): tables, views, sequences and functions of the schema public that no
// extension brought.
const QString ObjectsSql = QStringLiteral(
    "WITH objects AS (\n"
    "  SELECT CASE WHEN c.relkind IN ('r', 'p') THEN 0 WHEN c.relkind IN ('v', 'm') THEN 1 ELSE 2 END AS kind,\n"
    "         n.nspname, c.relname::text AS name, ''::text AS args, c.relowner AS owner,\n"
    "         coalesce(c.relacl, acldefault((CASE WHEN c.relkind = 'S' THEN 's' ELSE 'r' END)::\"char\", c.relowner)) AS acl\n"
    "    FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace\n"
    "   WHERE c.relkind IN ('r', 'p', 'v', 'm', 'S') AND n.nspname = 'public'\n"
    "     AND NOT EXISTS (SELECT FROM pg_catalog.pg_depend d\n"
    "                      WHERE d.classid = 'pg_catalog.pg_class'::regclass AND d.objid = c.oid AND d.deptype = 'e')\n"
    "  UNION ALL\n"
    "  SELECT 3, n.nspname, p.proname::text, pg_catalog.pg_get_function_identity_arguments(p.oid), p.proowner,\n"
    "         coalesce(p.proacl, acldefault('f', p.proowner))\n"
    "    FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace\n"
    "   WHERE p.prokind IN ('f', 'p') AND n.nspname = 'public'\n"
    "     AND NOT EXISTS (SELECT FROM pg_catalog.pg_depend d\n"
    "                      WHERE d.classid = 'pg_catalog.pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'))\n");

// Change inserts the privilege word into the statement unquoted, so only these words are accepted.
const QSet<QString> &KnownPrivileges()
{
  static const QSet<QString> privileges{QStringLiteral("SELECT"),  QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),
                                        QStringLiteral("DELETE"),  QStringLiteral("TRUNCATE"), QStringLiteral("REFERENCES"),
                                        QStringLiteral("TRIGGER"), QStringLiteral("USAGE"),    QStringLiteral("EXECUTE")};
  return privileges;
}

} // namespace

// Bare names; like any role, they get the database prefix when used.
const QString TVantoDatabaseRoles::ApplicationRole = QStringLiteral("vanto_application");
const QString TVantoDatabaseRoles::GateRole = QStringLiteral("vanto_gate");
// Compared by ObjectRights and Change, which write the keyword and use oid 0 instead of a quoted
// role name.
const QString TVantoDatabaseRoles::Public = QStringLiteral("PUBLIC");

TVantoDatabaseRoles::TVantoDatabaseRoles(TVantoConnection &database) : fDatabase(database)
{
  // For a database with oid 16384 the prefix is "vanto16384_", so equal bare names in two
  // databases on one server never collide.
  fPrefix = QueryOneValue(fDatabase,
                          QStringLiteral("SELECT 'vanto' || oid || '_' FROM pg_catalog.pg_database WHERE datname = current_database()"))
                .toString();
}

QStringList TVantoDatabaseRoles::ListRoles()
{
  QStringList roles;
  // substr starts just past the prefix: "vanto16384_clerk" lists as "clerk".
  QueryStrings(fDatabase,
               QStringLiteral("SELECT substr(rolname, length($1) + 1) FROM pg_catalog.pg_roles WHERE starts_with(rolname, $1) ORDER BY 1"),
               roles, {fPrefix});
  return roles;
}

bool TVantoDatabaseRoles::RoleExists(const QString &bareName)
{
  return QueryOneValue(fDatabase, QStringLiteral("SELECT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = $1)"),
                       {RealName(bareName)})
      .toBool();
}

void TVantoDatabaseRoles::CreateRole(const QString &bareName, bool inherit)
{
  // The roles are groups that carry rights, not logins; a NOINHERIT role does not automatically
  // use the rights of roles it belongs to.
  fDatabase.Pg().CommandFormatted(inherit ? QStringLiteral("CREATE ROLE %I NOLOGIN") : QStringLiteral("CREATE ROLE %I NOLOGIN NOINHERIT"),
                                  {RealName(bareName)});
}

bool TVantoDatabaseRoles::InheritsRights(const QString &bareName)
{
  // A role that does not exist answers true, the PostgreSQL default for new roles.
  return QueryOptionalValue(fDatabase, QStringLiteral("SELECT rolinherit FROM pg_catalog.pg_roles WHERE rolname = $1"), true,
                            {RealName(bareName)})
      .toBool();
}

void TVantoDatabaseRoles::SetInheritsRights(const QString &bareName, bool inherit)
{
  fDatabase.Pg().CommandFormatted(inherit ? QStringLiteral("ALTER ROLE %I INHERIT") : QStringLiteral("ALTER ROLE %I NOINHERIT"),
                                  {RealName(bareName)});
}

void TVantoDatabaseRoles::DropRole(const QString &bareName)
{
  const QString role = RealName(bareName);
  // Ownership is handed to the current login first, then the remaining grants are removed; DROP
  // ROLE fails while either remains. Both steps act on the current database.
  fDatabase.Pg().CommandFormatted(QStringLiteral("REASSIGN OWNED BY %I TO CURRENT_USER"), {role});
  fDatabase.Pg().CommandFormatted(QStringLiteral("DROP OWNED BY %I"), {role});
  fDatabase.Pg().CommandFormatted(QStringLiteral("DROP ROLE %I"), {role});
}

QStringList TVantoDatabaseRoles::RoleMembers(const QString &bareName)
{
  QStringList members;
  // Members come back under their full role names, unlike ListRoles.
  QueryStrings(fDatabase,
               QStringLiteral("SELECT m.rolname FROM pg_catalog.pg_auth_members a"
                              " JOIN pg_catalog.pg_roles r ON r.oid = a.roleid JOIN pg_catalog.pg_roles m ON m.oid = a.member"
                              " WHERE r.rolname = $1 ORDER BY 1"),
               members, {RealName(bareName)});
  return members;
}

// Matches the member's full name; each call queries RoleMembers again.
bool TVantoDatabaseRoles::IsRoleMember(const QString &bareName, const QString &member) { return RoleMembers(bareName).contains(member); }

void TVantoDatabaseRoles::AddRoleMember(const QString &bareName, const QString &member)
{
  // A blank member is refused before any SQL runs.
  Check(!member.isEmpty(), QStringLiteral("Internal Error: AllowThisMember must have non-blank ThisMember."));
  fDatabase.Pg().CommandFormatted(QStringLiteral("GRANT %I TO %I"), {RealName(bareName), member});
}

void TVantoDatabaseRoles::DropRoleMember(const QString &bareName, const QString &member)
{
  fDatabase.Pg().CommandFormatted(QStringLiteral("REVOKE %I FROM %I"), {RealName(bareName), member});
}

QStringList TVantoDatabaseRoles::RolesOf(const QString &login)
{
  QStringList roles;
  // Only memberships in this database's prefixed roles count, and the prefix is stripped as in
  // ListRoles.
  QueryStrings(fDatabase,
               QStringLiteral("SELECT substr(r.rolname, length($1) + 1) FROM pg_catalog.pg_auth_members a"
                              " JOIN pg_catalog.pg_roles r ON r.oid = a.roleid JOIN pg_catalog.pg_roles m ON m.oid = a.member"
                              " WHERE m.rolname = $2 AND starts_with(r.rolname, $1) ORDER BY 1"),
               roles, {fPrefix, login});
  return roles;
}

QStringList TVantoDatabaseRoles::ListDatabaseUsers()
{
  QStringList users;
  // Users are roles holding CONNECT directly on this database, minus its owner. PUBLIC (oid 0) has
  // no pg_roles row and drops out, and a database whose access list was never set lists nobody.
  QueryStrings(fDatabase,
               QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_database d CROSS JOIN LATERAL aclexplode(d.datacl) a"
                              " JOIN pg_catalog.pg_roles r ON r.oid = a.grantee"
                              " WHERE d.datname = current_database() AND a.privilege_type = 'CONNECT' AND a.grantee <> d.datdba"
                              " ORDER BY 1"),
               users);
  return users;
}

bool TVantoDatabaseRoles::IsDatabaseUser(const QString &login) { return ListDatabaseUsers().contains(login); }

void TVantoDatabaseRoles::CreateDatabaseUser(const QString &login)
{
  VantoNames::CheckLoginName(login);
  fDatabase.Pg().CommandFormatted(QStringLiteral("GRANT CONNECT ON DATABASE %I TO %I"), {fDatabase.Database(), login});
  // CONNECT comes first; ListDatabaseUsers counts a login as a user from CONNECT alone, with or
  // without the gate role.
  AddRoleMember(GateRole, login);
}

void TVantoDatabaseRoles::DropDatabaseUser(const QString &login)
{
  // Memberships in this database's prefixed roles go first, by bare name, and CONNECT is revoked
  // last; memberships in unprefixed roles are left alone.
  for (const QString &role : RolesOf(login))
    DropRoleMember(role, login);
  fDatabase.Pg().CommandFormatted(QStringLiteral("REVOKE CONNECT ON DATABASE %I FROM %I"), {fDatabase.Database(), login});
}

bool TVantoDatabaseRoles::RevokePublicConnect()
{
  // coalesce with acldefault covers a database whose access list was never set, where PUBLIC holds
  // CONNECT and TEMPORARY by default; grantee 0 is PUBLIC.
  const bool held = QueryOneValue(fDatabase,
                                  QStringLiteral("SELECT EXISTS (SELECT FROM pg_catalog.pg_database d"
                                                 " CROSS JOIN LATERAL aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) a"
                                                 " WHERE d.datname = current_database() AND a.grantee = 0)"))
                        .toBool();
  // Revokes only when PUBLIC held something, and answers whether it did.
  if (held)
    fDatabase.Pg().CommandFormatted(QStringLiteral("REVOKE ALL ON DATABASE %I FROM PUBLIC"), {fDatabase.Database()});
  return held;
}

QList<TDbObjectRights> TVantoDatabaseRoles::ObjectRights(const QString &grantee)
{
  // PUBLIC maps to oid 0, the grantee aclexplode reports for it; an unknown role name falls back
  // to -1 instead of failing.
  const QVariant granteeId = grantee == Public
                                 ? QVariant(0)
                                 : QueryOptionalValue(fDatabase, QStringLiteral("SELECT oid FROM pg_catalog.pg_roles WHERE rolname = $1"),
                                                      -1, {grantee});
  const PgResult rows = fDatabase.Execute(ObjectsSql
                                              + QStringLiteral("SELECT kind, nspname, name, args,"
                                                               " array_to_string(ARRAY(SELECT a.privilege_type FROM aclexplode(acl) a"
                                                               " WHERE a.grantee = $1::oid ORDER BY 1), ',')"
                                                               " FROM objects ORDER BY kind, name, args"),
                                          {granteeId.toLongLong()});
  QList<TDbObjectRights> objects;
  for (int row = 0; row < rows.RowCount(); ++row) {
    // Privileges arrive joined by commas; an object with no rights gives an empty string and so an
    // empty set.
    TDbObjectRights object{TDbObjectRights::Kind(rows.Value(row, 0).toInt()), rows.Text(row, 1), rows.Text(row, 2), rows.Text(row, 3), {}};
    for (const QString &privilege : rows.Text(row, 4).split(QLatin1Char(','), Qt::SkipEmptyParts))
      object.Privileges.insert(privilege);
    objects.append(object);
  }
  return objects;
}

QStringList TVantoDatabaseRoles::Grantees()
{
  QStringList grantees;
  // Lists every role holding a right on the objects, leaving out PUBLIC and each object's owner,
  // whose rights are implicit.
  QueryStrings(fDatabase,
               ObjectsSql
                   + QStringLiteral("SELECT DISTINCT r.rolname FROM objects CROSS JOIN LATERAL aclexplode(acl) a"
                                    " JOIN pg_catalog.pg_roles r ON r.oid = a.grantee"
                                    " WHERE a.grantee <> 0 AND a.grantee <> objects.owner ORDER BY 1"),
               grantees);
  return grantees;
}

void TVantoDatabaseRoles::Grant(const TDbObjectRights &object, const QString &privilege, const QString &grantee)
{
  Change("GRANT %1 ON %2 TO %3", object, privilege, grantee);
}

void TVantoDatabaseRoles::Revoke(const TDbObjectRights &object, const QString &privilege, const QString &grantee)
{
  Change("REVOKE %1 ON %2 FROM %3", object, privilege, grantee);
}

void TVantoDatabaseRoles::Change(const char *verb, const TDbObjectRights &object, const QString &privilege, const QString &grantee)
{
  // The privilege is inserted into the SQL unquoted, so only known words pass.
  Check(KnownPrivileges().contains(privilege), QStringLiteral("Internal Error: Unknown privilege (%1).").arg(privilege));
  PgParams names{object.Schema, object.Name};
  QString target;
  // Tables and views share the TABLE keyword in GRANT; a function needs its argument list to pick
  // one overload.
  switch (object.ObjectKind) {
  case TDbObjectRights::Table:
  case TDbObjectRights::View: target = QStringLiteral("TABLE %I.%I"); break;
  case TDbObjectRights::Sequence: target = QStringLiteral("SEQUENCE %I.%I"); break;
  case TDbObjectRights::Function:
    // The argument types as the server itself wrote them.
    target = QStringLiteral("FUNCTION %I.%I(%s)");
    // Goes through %s unquoted because it is the identity-argument text that ObjectsSql read from
    // the server.
    names.append(object.Arguments);
    break;
  }
  // PUBLIC is written as the keyword and adds no parameter; any other grantee is quoted through
  // %I.
  if (grantee != Public)
    names.append(grantee);
  // Granting SELECT on a view to role r gives "GRANT SELECT ON TABLE %I.%I TO %I" with {schema,
  // view, r}, which CommandFormatted then fills in quoted.
  const QString statement = QString::fromLatin1(verb).arg(privilege, target,
                                                          grantee == Public ? QStringLiteral("PUBLIC") : QStringLiteral("%I"));
  fDatabase.Pg().CommandFormatted(statement, names);
}
