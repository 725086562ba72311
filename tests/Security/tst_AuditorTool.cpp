// The auditor tool file and the auditor's login through it.

#include "KivTranslate/KivResourceContainer.h"
#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "Security/VantoAuditorTool.h"
#include "Security/VantoCipher.h"
#include "Security/VantoSecurity.h"
#include "tests/Security/ScriptedLoginPrompt.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/RecordingUi.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

TEST(AuditorTool, WrittenFilesReadBackAndAreTheOwnersAlone)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(VantoAuditorTool::FileName());
  // Read returns nothing while the file does not exist.
  EXPECT_FALSE(VantoAuditorTool::Read(path).has_value());
  VantoAuditorTool::Write(path, QStringLiteral("Audrey"), QStringLiteral("Tool pw 'x'"), QStringLiteral("Audit & Co"));
  const std::optional<TVantoAuditorToolInfo> tool = VantoAuditorTool::Read(path);
  ASSERT_TRUE(tool.has_value());
  EXPECT_EQ(tool->UserName, "Audrey");
  EXPECT_EQ(tool->Password, "Tool pw 'x'");
  EXPECT_EQ(tool->Organisation, "Audit & Co");
  // The written file gives no read permission to group or others.
  EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
  // DATA1 holds the key's digits under the tool key; the texts do not show.
  const TKivResourceContainer container = TKivResourceContainer::ReadFile(path);
  // The resource's bytes are UTF-16 text, hence the conversion with half the byte count.
  const QByteArray data1 = container.Data(TKivResId(rtRcData), TKivResId("DATA1"));
  EXPECT_EQ(Decrypt(QString::fromUtf16(reinterpret_cast<const char16_t *>(data1.constData()), data1.size() / 2), TVantoCipherKey::Tool),
            QString::number(tool->Key));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The user name does not appear in the file as UTF-8 text.
  EXPECT_FALSE(file.readAll().contains(QStringLiteral("Audrey").toUtf8()));

  TKivResourceUpdate update(path, false);
  // After DATA3 is updated with empty data, Read throws, unlike for a file that is not a container
  // at all.
  update.Update(TKivResId(rtRcData), TKivResId("DATA3"), 0, {});
  update.End();
  EXPECT_EQ(ErrorOf([&] { VantoAuditorTool::Read(path); }), "Internal Error: Resource (DATA3) does not exist.");

  QFile junk(folder.filePath(QStringLiteral("junk")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a container");
  junk.close();
  // A file that is not a resource container reads as no tool.
  EXPECT_FALSE(VantoAuditorTool::Read(junk.fileName()).has_value());
}

class AuditorLogin : public SecurityFixture
{
protected:
  // Points the workstation at the test database with no last user and makes the manager look for
  // the tool file in the temporary folder.
  void SetUp() override
  {
    SecurityFixture::SetUp();
    QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
    settings.setValue(QStringLiteral("Workstation/ServerName"), TestServerName());
    settings.setValue(QStringLiteral("Workstation/DatabaseName"), db.Name());
    settings.sync();
    manager.emplace(registry);
    manager->SetAuditorToolPath(folder.filePath(VantoAuditorTool::FileName()));
  }
  void TearDown() override
  {
    manager.reset();
    SecurityFixture::TearDown();
  }
  void LoginWithTool(const QString &organisation)
  {
    // Each login rewrites the tool file, so the organisation can change between logins.
    VantoAuditorTool::Write(folder.filePath(VantoAuditorTool::FileName()), QStringLiteral("Audrey"), QStringLiteral("tool pw"),
                            organisation);
    // Typing the tool's own name and password is what turns the login into the auditor's.
    prompt.Logins << ScriptedLoginPrompt::Login{QStringLiteral("Audrey"), QStringLiteral("tool pw")};
    manager->Login();
  }
  int LogEntries() { return QueryOptionalValue(database, QStringLiteral("SELECT count(*) FROM TblBkUp"), -1).toInt(); }
  // The last auditor's organisation is stored encrypted with the organisation key.
  QString LastAuditor() { return Decrypt(database.GetStrProp(vpLastAudOrg), TVantoCipherKey::Organisation); }

  QTemporaryDir folder;
  RecordingUi ui;
  ScriptedLoginPrompt prompt;
  TVantoModuleRegistry registry;
  TVantoProgramModules modules{registry};
  std::optional<TVantoSecurityManager> manager;
};

TEST_F(AuditorLogin, TheToolLogsInAsTheAuditorAndEveryChangeOfAuditorIsLogged)
{
  LoginWithTool(QStringLiteral("First Audit"));
  ASSERT_TRUE(manager->IsLoggedIn());
  EXPECT_TRUE(manager->IsAuditor());
  // Logging in through the tool connects as this login, not as the typed user name.
  EXPECT_EQ(manager->LastUser(), "xtmob-hfqtsta");
  EXPECT_EQ(QueryOptionalValue(*manager->Session(), QStringLiteral("SELECT session_user"), QString()).toString(), "xtmob-hfqtsta");
  int visible = 0;
  // The auditor is allowed each screen of the registry that is visible.
  for (const TScreenInfoRow &row : registry.ScreenTable().Rows())
    visible += row.Visible ? 1 : 0;
  EXPECT_EQ(manager->GetAllowedScreens().size(), visible);
  EXPECT_EQ(LogEntries(), 0); // "None": a new database takes its first auditor silently
  TVantoConnection *shownOn = nullptr;
  manager->ShowAuditFormOn = [&](TVantoConnection &session) { shownOn = &session; };
  // ShowAuditFormOn replaces showing the form and receives the session the form would use.
  manager->ShowAuditForm();
  EXPECT_EQ(shownOn, manager->Session());
  EXPECT_EQ(LastAuditor(), "First Audit");

  LoginWithTool(QStringLiteral("Second Audit"));
  // A change of organisation is reported and writes one log entry.
  EXPECT_EQ(ui.messages, QStringList{"A different auditor (First Audit) has been in this database."});
  EXPECT_EQ(LogEntries(), 1);
  EXPECT_EQ(LastAuditor(), "Second Audit");

  // With the stored organisation cleared, the record cannot be read back; this is reported as
  // possible tampering and logged.
  database.SetStrProp(vpLastAudOrg, QString());
  ui.messages.clear();
  LoginWithTool(QStringLiteral("Second Audit"));
  EXPECT_EQ(ui.messages, QStringList{"The record of who was the last auditor may have been tampered with."});
  EXPECT_EQ(LogEntries(), 2);
  EXPECT_EQ(LastAuditor(), "Second Audit");
}

TEST_F(AuditorLogin, AWrongToolPasswordIsAnOrdinaryLoginWithTheTypedCredentials)
{
  VantoAuditorTool::Write(folder.filePath(VantoAuditorTool::FileName()), QStringLiteral("Audrey"), QStringLiteral("tool pw"),
                          QStringLiteral("Org"));
  // The password differs from the tool's only in case, so this is an ordinary login with the typed
  // credentials, and the server refuses them.
  prompt.Logins << ScriptedLoginPrompt::Login{QStringLiteral("Audrey"), QStringLiteral("Tool pw")};
  EXPECT_THROW(manager->Login(), EPgConnectionError);
  EXPECT_FALSE(manager->IsLoggedIn());
  // The typed name stays as the last user.
  EXPECT_EQ(manager->LastUser(), "Audrey");
  EXPECT_EQ(ErrorOf([&] { manager->ShowAuditForm(); }), "Internal Error: Must be connected to show audit form.");
}

} // namespace

#include "Data/VantoServerAdmin.h"
#include "Data/VantoSettings.h"
#include "tests/Security/FreshServer.h"

namespace {

TEST(AuditorConnect, ServerAdministratorRestoresTheAuditorLoginAfterAskingForItsPassword)
{
  // A server in its own folder; the installer inside the block is gone before any password is
  // asked.
  FreshServer fresh;
  {
    TVantoServerAdmin installer;
    installer.Connect(fresh.Name(), fresh.Superuser(), FreshServer::Password());
    installer.CreateLogin(QStringLiteral("sa"), QStringLiteral("sa's pw"));
    installer.AddServerRoleMember(QStringLiteral("sa"), TServerRole::SysAdmin);
    // The auditor login exists, but with a password nobody is given, so AuditorConnect has to
    // restore it through an administrator.
    installer.CreateLogin(VantoSettings::AuditorLogin(), QStringLiteral("forgotten"));
  }
  ScriptedLoginPrompt prompt;
  // The first answer is wrong, so the question repeats and the second answer gives sa's password;
  // neither changes the prefilled name.
  prompt.Logins = {{QString(), QStringLiteral("wrong")}, {QString(), QStringLiteral("sa's pw")}};
  TVantoServerAdmin server;
  AuditorConnect(server, fresh.Name());
  EXPECT_EQ(server.Login(), VantoSettings::AuditorLogin());
  EXPECT_TRUE(server.IsSysAdmin());
  // Both questions name the server and prefill sa.
  EXPECT_EQ(prompt.Asked, QStringList({"login:" + fresh.Name() + ":sa", "login:" + fresh.Name() + ":sa"}));

  // Cancelling the question aborts.
  TVantoServerAdmin installer;
  installer.Connect(fresh.Name(), fresh.Superuser(), FreshServer::Password());
  // The auditor login is no longer a system administrator, and the prompt's answers are used up,
  // so the next question is cancelled.
  installer.DropServerRoleMember(VantoSettings::AuditorLogin(), TServerRole::SysAdmin);
  TVantoServerAdmin again;
  EXPECT_THROW(AuditorConnect(again, fresh.Name()), EKivAbort);
}

} // namespace
