/*
 * Checks typed database and login names before they reach the server, throwing EKivError with a
 * translated message at the first rule broken.
 */
#include "Data/VantoNames.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>
#include <QRegularExpression>

namespace {

// This is the same pattern that ListVantoDatabases filters out: vanto_build_ followed by exactly
// 20 lowercase hexadecimal digits.
const QString BuildNamePattern = QStringLiteral("^vanto_build_[0-9a-f]{20}$");

bool HasControlCharacter(const QString &name)
{
  for (QChar c : name)
    if (c.category() == QChar::Other_Control)
      return true;
  return false;
}

} // namespace

namespace VantoNames {

void CheckDatabaseName(const QString &name)
{
  // A name made only of spaces counts as empty.
  if (name.trimmed().isEmpty())
    throw EKivError(QObject::tr("You must specify a database."));
  // The limit counts UTF-8 bytes, not characters: a name of 32 two-byte letters is 64 bytes and is
  // refused.
  if (name.toUtf8().size() > MaxNameBytes)
    throw EKivError(KivFormat(QObject::tr("The database name \"%s\" is longer than %d bytes."), {name, MaxNameBytes}));
  static const QRegularExpression buildName(BuildNamePattern);
  if (buildName.match(name).hasMatch())
    throw EKivError(KivFormat(QObject::tr("The database name \"%s\" is kept for databases being created."), {name}));
}

void CheckLoginName(const QString &login)
{
  if (login.trimmed().isEmpty())
    throw EKivError(QObject::tr("You must supply a username and password."));
  if (login.toUtf8().size() > MaxNameBytes)
    throw EKivError(KivFormat(QObject::tr("The username \"%s\" is longer than %d bytes."), {login, MaxNameBytes}));
  // Only logins are checked for control characters; database names are not.
  if (HasControlCharacter(login))
    throw EKivError(KivFormat(QObject::tr("The username \"%s\" contains a control character."), {login}));
}

} // namespace VantoNames
