/*
 * Builds libpq connection keywords from the stored server, database, user name and password.
 * DoBeforeConnect collects them into fConnectOptions before each connect. ServerAddressOptions
 * turns a server text into host and port, and subclasses can supply their own through
 * ServerOptions. OpenAs replaces all four values and reconnects, and SetAppRole switches the
 * session's role.
 */
#include "KivVCL/KivSqlServerConnection.h"

#include <QRegularExpression>

PgConnectOptions TKivSqlServerConnection::ServerAddressOptions(const QString &server)
{
  const QString name = server.trimmed();
  // An empty result leaves host and port to libpq's defaults.
  if (name.isEmpty())
    return {};
  // A leading slash means a local socket folder, passed whole as the host.
  if (name.startsWith(QLatin1Char('/')))
    return {{QStringLiteral("host"), name}};
  // "[::1]:5433" gives host ::1 and port 5433; the brackets allow colons inside the address.
  static const QRegularExpression bracketed(QStringLiteral("^\\[([^\\]]+)\\](?::(\\d+))?$"));
  // "db:5432" gives host db and port 5432, and "db" gives only the host.
  static const QRegularExpression plain(QStringLiteral("^([^:]+)(?::(\\d+))?$"));
  QRegularExpressionMatch match = bracketed.match(name);
  if (!match.hasMatch())
    match = plain.match(name);
  if (!match.hasMatch())  // a bare IPv6 address
    return {{QStringLiteral("host"), name}};
  PgConnectOptions options{{QStringLiteral("host"), match.captured(1)}};
  if (!match.captured(2).isEmpty())
    options.append({QStringLiteral("port"), match.captured(2)});
  return options;
}

void TKivSqlServerConnection::OpenAs(const QString &server, const QString &database, const QString &password,
                                     const QString &userName)
{
  Close();
  fServer = server;
  fDatabase = database;
  fPassword = password;
  fUserName = userName;
  Open();
}

void TKivSqlServerConnection::SetAppRole(const QString &role)
{
  // The role name goes through EscapeIdentifier instead of being pasted into the statement as is.
  Execute(QStringLiteral("SET ROLE ") + fPg.EscapeIdentifier(role));
}

void TKivSqlServerConnection::DoBeforeConnect()
{
  PgConnectOptions options = ServerOptions(fServer);
  // Empty values are left out, so libpq falls back to its defaults and environment for them.
  auto add = [&options](const char *keyword, const QString &value) {
    if (!value.isEmpty())
      options.append({QString::fromLatin1(keyword), value});
  };
  add("dbname", fDatabase);
  add("user", fUserName);
  add("password", fPassword);
  add("application_name", QStringLiteral("Vanto"));
  add("client_encoding", QStringLiteral("UTF8"));
  add("connect_timeout", QStringLiteral("10"));
  // A row held by another workstation gives an error after a few seconds, not a frozen window.
  add("options", QStringLiteral("-c lock_timeout=5000"));
  fConnectOptions = options;
}
