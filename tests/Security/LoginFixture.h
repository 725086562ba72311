#pragma once

#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "Security/VantoSecurity.h"
#include "Security/VantoSecurityVerifier.h"
#include "tests/Security/ScriptedLoginPrompt.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/RecordingUi.h"

#include <QSettings>
#include <optional>

// A Vanto database with every module, a user of it (a new login), the workstation set to
// that database and user, and a security manager over the program's modules whose login
// questions a script answers.
class LoginFixture : public SecurityFixture
{
protected:
  static inline const QString Password = QStringLiteral("pw 'quoted'; \"x\"");

  explicit LoginFixture(TestSchema schema = TestSchema::Modules) : SecurityFixture(schema) {}

  void SetUp() override
  {
    SecurityFixture::SetUp();
    VerifyDatabaseRoles(database, {}, {});
    user = NewLogin(QStringLiteral("person"));
    TVantoDatabaseRoles(database).CreateDatabaseUser(user);
    QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
    settings.setValue(QStringLiteral("Workstation/ServerName"), TestServerName());
    settings.setValue(QStringLiteral("Workstation/DatabaseName"), db.Name());
    settings.setValue(QStringLiteral("Workstation/LastUser"), user);
    settings.sync();
    manager.emplace(registry);
  }
  void TearDown() override
  {
    manager.reset();
    SecurityFixture::TearDown();
  }

  void LoginWith(const QString &password)
  {
    prompt.Logins << ScriptedLoginPrompt::Login{QString(), password};
    manager->Login();
  }
  QStringList AllowedScreenNames()
  {
    QStringList names;
    for (const TScreenInfoRec &screen : manager->GetAllowedScreens())
      names << screen.ScreenName;
    return names;
  }

  RecordingUi ui;
  ScriptedLoginPrompt prompt;
  TVantoModuleRegistry registry;
  TVantoProgramModules modules{registry};
  QString user;
  std::optional<TVantoSecurityManager> manager;
};
