/*
 * Stands in for the login dialogs. The constructor registers the object as the login prompt and
 * the destructor unregisters it. Each question appends a line to Asked, then takes the next answer
 * from Logins, Configure or Passwords; with nothing queued it returns false, which cancels. Tests
 * fill the queues before the code under test asks.
 */
#pragma once

#include "Security/VantoLoginPrompt.h"

#include <QStringList>
#include <optional>

// Answers the login questions from a script: a question without an answer is cancelled.
class ScriptedLoginPrompt : public IVantoLoginPrompt
{
public:
  struct Login {
    QString UserName; // empty: keep the prefilled name
    QString Password;
  };
  struct Configuration {
    QString Server, Database, UserName, Password;
  };

  ScriptedLoginPrompt() { SetVantoLoginPrompt(this); }
  ~ScriptedLoginPrompt() override { SetVantoLoginPrompt(nullptr); }

  bool AskLogin(const QString &database, QString &userName, bool, QString &password) override
  {
    Asked << QStringLiteral("login:") + database + QLatin1Char(':') + userName;
    if (Logins.isEmpty())
      return false;
    // Answers are used once and in order, so a repeated question takes the next one.
    const Login answer = Logins.takeFirst();
    if (!answer.UserName.isEmpty())
      userName = answer.UserName;
    password = answer.Password;
    return true;
  }
  bool ConfigureWorkstation(QString &server, QString &database, QString &userName, QString &password) override
  {
    Asked << QStringLiteral("configure");
    if (!Configure)
      return false;
    server = Configure->Server;
    database = Configure->Database;
    userName = Configure->UserName;
    password = Configure->Password;
    // The configuration answers one request; a second request is cancelled.
    Configure.reset();
    return true;
  }
  bool AskPassword(const QString &caption, const QString &prompt, QString &password) override
  {
    Asked << caption + QLatin1Char(':') + prompt;
    if (Passwords.isEmpty())
      return false;
    password = Passwords.takeFirst();
    return true;
  }

  QList<Login> Logins;
  std::optional<Configuration> Configure;
  QStringList Passwords;
  QStringList Asked;
};
