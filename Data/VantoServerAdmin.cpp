#include "Data/VantoServerAdmin.h"

#include "Data/VantoNames.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"

namespace {

// SysAdmin maps to the superuser flag; any other TServerRole value maps to the CREATEROLE flag.
const char *RoleColumn(TServerRole role) { return role == TServerRole::SysAdmin ? "rolsuper" : "rolcreaterole"; }
QString GrantKeyword(TServerRole role, bool grant)
{
  const QString word = role == TServerRole::SysAdmin ? QStringLiteral("SUPERUSER") : QStringLiteral("CREATEROLE");
  // Taking a right writes the NO form: taking SysAdmin away gives NOSUPERUSER.
  return grant ? word : QStringLiteral("NO") + word;
}

} // namespace

void TVantoServerAdmin::Connect(const QString &server, const QString &login, const QString &password)
{
  // Every session opens the postgres database, not a Vanto one, and OpenAs takes the password
  // before the login.
  fConnection.OpenAs(server, QStringLiteral("postgres"), password, login);
}

void TVantoServerAdmin::ConnectAsAuditor(const QString &server)
{
  Connect(server, VantoSettings::AuditorLogin(), VantoSettings::AuditorPasswordFor(server));
}

bool TVantoServerAdmin::IsSysAdmin()
{
  // session_user is the login that connected, so a SET ROLE within the session does not change the
  // answer.
  return QueryOneValue(fConnection, QStringLiteral("SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = session_user")).toBool();
}

bool TVantoServerAdmin::LoginExists(const QString &login)
{
  // A role without LOGIN answers false even when the name exists.
  return QueryOneValue(fConnection, QStringLiteral("SELECT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = $1 AND rolcanlogin)"),
                       {login})
      .toBool();
}

QStringList TVantoServerAdmin::ListLogins()
{
  QStringList logins;
  QueryStrings(fConnection, QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles WHERE rolcanlogin ORDER BY rolname"), logins);
  return logins;
}

void TVantoServerAdmin::CreateLogin(const QString &login, const QString &password)
{
  VantoNames::CheckLoginName(login);
  // CheckLoginName runs first, so an overlong login, or one with a control character, fails with a
  // user message before any statement is sent.
  fConnection.Pg().CommandFormatted(QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L"),
                                    {login, fConnection.Pg().EncryptPassword(password, login)});
}

void TVantoServerAdmin::SetLoginPassword(const QString &login, const QString &password)
{
  VantoNames::CheckLoginName(login);
  fConnection.Pg().CommandFormatted(QStringLiteral("ALTER ROLE %I PASSWORD %L"),
                                    {login, fConnection.Pg().EncryptPassword(password, login)});
}

// There is no name check here; a name the server does not know fails with the server's own error.
void TVantoServerAdmin::DropLogin(const QString &login) { fConnection.Pg().CommandFormatted(QStringLiteral("DROP ROLE %I"), {login}); }

bool TVantoServerAdmin::IsServerRoleMember(const QString &login, TServerRole role)
{
  // A login that is not found answers the fallback, false, rather than failing.
  return QueryOptionalValue(fConnection,
                            QStringLiteral("SELECT %1 FROM pg_catalog.pg_roles WHERE rolname = $1").arg(QLatin1String(RoleColumn(role))),
                            false, {login})
      .toBool();
}

void TVantoServerAdmin::AddServerRoleMember(const QString &login, TServerRole role)
{
  fConnection.Pg().CommandFormatted(QStringLiteral("ALTER ROLE %I ") + GrantKeyword(role, true), {login});
}

void TVantoServerAdmin::DropServerRoleMember(const QString &login, TServerRole role)
{
  fConnection.Pg().CommandFormatted(QStringLiteral("ALTER ROLE %I ") + GrantKeyword(role, false), {login});
}

QStringList TVantoServerAdmin::ServerRoleMembers(TServerRole role)
{
  QStringList members;
  QueryStrings(fConnection,
               QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles WHERE %1 ORDER BY rolname").arg(QLatin1String(RoleColumn(role))),
               members);
  return members;
}

QString TVantoServerAdmin::BootstrapSuperuser()
{
  // The role with OID 10 is the bootstrap superuser created when the cluster was initialized,
  // whatever its name.
  return QueryOneValue(fConnection, QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles WHERE oid = 10")).toString();
}

QStringList TVantoServerAdmin::ListVantoDatabases()
{
  QStringList names;
  // Only databases owned by the auditor login are listed, leaving out templates, postgres and the
  // vanto_build_ names that CheckDatabaseName reserves.
  QueryStrings(fConnection,
               QStringLiteral("SELECT datname FROM pg_catalog.pg_database"
                              " WHERE pg_catalog.pg_get_userbyid(datdba) = $1 AND NOT datistemplate AND datname <> 'postgres'"
                              "   AND datname !~ '^vanto_build_[0-9a-f]{20}$' ORDER BY datname"),
               names, {VantoSettings::AuditorLogin()});
  return names;
}

void TVantoServerAdmin::CreateDatabase(const QString &name)
{
  VantoNames::CheckDatabaseName(name);
  // The auditor login becomes the owner whichever login runs this, and that owner is what
  // ListVantoDatabases filters on.
  fConnection.Pg().CommandFormatted(QStringLiteral("CREATE DATABASE %I OWNER %I"), {name, VantoSettings::AuditorLogin()});
}

QString TVantoServerAdmin::DatabaseOwner(const QString &name)
{
  // An unknown database answers an empty string, coming from the null fallback.
  return QueryOptionalValue(fConnection,
                            QStringLiteral("SELECT pg_catalog.pg_get_userbyid(datdba) FROM pg_catalog.pg_database WHERE datname = $1"),
                            QVariant(), {name})
      .toString();
}
