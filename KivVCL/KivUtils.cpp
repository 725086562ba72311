/*
 * String helpers for quoting SQL literals, building a provider connection string and getting the
 * system's text for an errno value.
 */
#include "KivVCL/KivUtils.h"

#include <cstring>

QString SqlQuote(const QString &text)
{
  QString quoted = text;
  // The copy leaves the argument unchanged: O'Brien becomes O''Brien.
  return quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString SqlServerConnectionString(const QString &server, const QString &database, const QString &userName,
                                  const QString &password)
{
  if (server.isEmpty() || database.isEmpty())
    return {};
  // The four-string arg fills %1 to %4 in one pass, so a "%2" inside the server name is not
  // replaced.
  return QStringLiteral("Provider=SQLOLEDB;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4;")
      .arg(server, database, userName, password);
}

QString KivSystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
