// The workstation configuration dialog, offscreen, against the test server.

#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"
#include "Security/VantoDailyServerCode.h"
#include "Security/Widgets/ConfigureWorkstationFrm.h"
#include "tests/Security/FreshServer.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/UserEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>

namespace {

class ConfigureWorkstationTest : public SecurityFixture
{
protected:
  // Clears the recorded errors before clicking, so each check after a Next sees only the messages
  // from that click. The click goes through events, so the button's handler runs as it would for a
  // user.
  void Next()
  {
    ui.errors.clear();
    ClickThroughEvents(form.NextBtn());
  }
  // The page the stacked widget shows now. The tests compare it with a tab to tell whether Next
  // moved on or stayed.
  QWidget *Page() const { return form.PageControl()->currentWidget(); }

  // Next on the server and login pages with Login.
  void LogIn(const QString &server, const QString &login, const QString &password)
  {
    // Fills the server box, moves to the login page, then submits the login. A failed ASSERT here
    // leaves only this helper, so the calling test carries on and reports what follows.
    form.Servers()->setCurrentText(server);
    Next();
    // The recorded errors are streamed into the failure so that it says why the server page did
    // not advance.
    ASSERT_EQ(Page(), form.Tab_Login()) << ui.errors.join(QLatin1Char('\n')).toStdString();
    form.LoginEdit()->setText(login);
    form.PasswordEdit()->setText(password);
    Next();
  }

  // "sa" of the test server with the day's code as its password, as the server verification leaves it.
  void PrepareSa()
  {
    // Everything up to the Commit runs in one transaction. The transaction-scoped advisory lock
    // makes runs that take the same lock do this check-then-create one at a time, and the lock is
    // released when the transaction ends.
    PgTransaction transaction(server.Connection().Pg());
    server.Connection().Execute(QStringLiteral("SELECT pg_advisory_xact_lock(74657, 0)"));
    const QString sa = VantoSettings::ServerAdminLogin();
    // Both branches leave the admin login with the day's code as its password. The login in the
    // tests therefore works whether or not the login already existed.
    if (server.LoginExists(sa))
      server.SetLoginPassword(sa, DailyServerCode());
    else
      server.CreateLogin(sa, DailyServerCode());
    // Sysadmin membership is granted in both cases, so an existing login that lacked it gains it
    // too.
    server.AddServerRoleMember(sa, TServerRole::SysAdmin);
    transaction.Commit();
  }

  // The dialog reports through ui.errors, which the tests compare against exact message lists.
  // Questions and inputs are answered from prompter.
  RecordingUi ui;
  ScriptedPrompter prompter;
  TConfigureWorkstationForm form{{}, {}};
};

TEST_F(ConfigureWorkstationTest, MissingInputIsNamedAndThePageStays)
{
  form.Prefill(QString(), QString(), QString());
  EXPECT_EQ(form.windowTitle(), "Configure Workstation");
  EXPECT_EQ(form.NextBtn()->text(), "Next >>");
  // The box is cleared explicitly, so the first check does not depend on what Prefill put in it.
  form.Servers()->setCurrentText(QString());
  Next();
  EXPECT_EQ(ui.errors, QStringList{"You must specify a server."});
  EXPECT_EQ(Page(), form.Tab_Server());

  form.Servers()->setCurrentText(TestServerName());
  Next();
  EXPECT_EQ(Page(), form.Tab_Login());
  // For this server the login fields come up empty, unlike the "(local)" case in the next test, so
  // Next must refuse.
  Next();
  EXPECT_EQ(ui.errors, QStringList{"You must supply a username and password."});
  EXPECT_EQ(Page(), form.Tab_Login());

  // Each row leaves out one input or mismatches it and gives the single message expected. The last
  // row differs from a valid one only by the case of a letter, so the retype comparison is
  // case-sensitive.
  const struct {
    const char *user, *password, *retyped, *message;
  } createCases[] = {
      {"", "pw", "pw", "You must supply a username and password."},
      {"someone", "", "", "You must supply a username and password."},
      {"someone", "pw", "pW", "You must retype the password exactly the same way."},
  };
  // The test shows this page directly, without logging in, so only the page's own input checks
  // run.
  form.PageControl()->setCurrentWidget(form.Tab_CreateLogin());
  for (const auto &c : createCases) {
    form.UserEdit()->setText(QString::fromUtf8(c.user));
    form.PwdEdit()->setText(QString::fromUtf8(c.password));
    form.Pwd2Edit()->setText(QString::fromUtf8(c.retyped));
    Next();
    EXPECT_EQ(ui.errors, QStringList{QString::fromUtf8(c.message)}) << c.user << '/' << c.retyped;
    EXPECT_EQ(Page(), form.Tab_CreateLogin());
  }

  form.PageControl()->setCurrentWidget(form.Tab_Database());
  // The new-database name is still empty from Prefill, so choosing to create one must be refused.
  form.CreateDB()->setChecked(true);
  Next();
  EXPECT_EQ(ui.errors, QStringList{"You must specify a database."});
  EXPECT_EQ(Page(), form.Tab_Database());
}

TEST_F(ConfigureWorkstationTest, OnThePrivateServerTheLoginPageOffersTheProgramsOwnLogin)
{
  form.Prefill(QString(), QString(), QString());
  // For "(local)" the login page is filled with the program's auditor credentials, read back here
  // from VantoSettings.
  form.Servers()->setCurrentText(QStringLiteral("(local)"));
  Next();
  ASSERT_EQ(Page(), form.Tab_Login());
  EXPECT_EQ(form.LoginEdit()->text(), VantoSettings::AuditorLogin());
  EXPECT_EQ(form.PasswordEdit()->text(), VantoSettings::AuditorPassword());
}

TEST_F(ConfigureWorkstationTest, SaLeadsToCreatingAPersonalLoginAndSaThereDoesNothing)
{
  PrepareSa();
  // The third Prefill argument lands in the user box. The check at 125 shows the admin login
  // clearing it again.
  form.Prefill(QString(), QString(), QStringLiteral("previous"));
  EXPECT_EQ(form.UserEdit()->text(), "previous");
  LogIn(TestServerName(), QStringLiteral("sa"), DailyServerCode());
  EXPECT_EQ(ui.errors, QStringList());
  ASSERT_EQ(Page(), form.Tab_CreateLogin());
  EXPECT_EQ(form.UserEdit()->text(), "");
  EXPECT_EQ(form.PwdEdit()->text(), "");

  // Entering the admin login's own name, in either case, as the personal login gives no error and
  // no page change. The connection at 139 shows that the password "new" was not applied to it.
  form.UserEdit()->setText(QStringLiteral("SA"));
  form.PwdEdit()->setText(QStringLiteral("new"));
  form.Pwd2Edit()->setText(QStringLiteral("new"));
  Next();
  EXPECT_EQ(ui.errors, QStringList());
  EXPECT_EQ(Page(), form.Tab_CreateLogin());
  form.UserEdit()->setText(QStringLiteral("sa"));
  Next();
  EXPECT_EQ(ui.errors, QStringList());
  EXPECT_EQ(Page(), form.Tab_CreateLogin());
  TVantoServerAdmin sa;
  EXPECT_NO_THROW(sa.Connect(TestServerName(), QStringLiteral("sa"), DailyServerCode())) << "its password is unchanged";

  // The database name prefix keeps the login distinct per test database. The space and quote check
  // that the name reaches the server intact. The name is handed to ForgetLoginAtTheEnd before the
  // form creates it.
  const QString person = db.Name() + QStringLiteral("_Person 'P'");
  ForgetLoginAtTheEnd(person);
  form.UserEdit()->setText(person);
  Next();
  EXPECT_EQ(ui.errors, QStringList());
  EXPECT_EQ(Page(), form.Tab_Database());
  // The database page is the last one, so its button reads OK.
  EXPECT_EQ(form.NextBtn()->text(), "OK");
  // The personal login gets securityadmin but not sysadmin.
  EXPECT_TRUE(server.IsServerRoleMember(person, TServerRole::SecurityAdmin));
  EXPECT_FALSE(server.IsServerRoleMember(person, TServerRole::SysAdmin));
}

TEST_F(ConfigureWorkstationTest, ASysadminBecomesSecurityadminAndOthersAreRefused)
{
  const QString plain = NewLogin(QStringLiteral("Plain"), QStringLiteral("pw"));
  form.Prefill(QString(), QString(), QString());
  LogIn(TestServerName(), plain, QStringLiteral("pw"));
  EXPECT_EQ(ui.errors, QStringList{QStringLiteral("\"%1\" doesn't have permission to configure a workstation on this server.").arg(plain)});
  EXPECT_EQ(Page(), form.Tab_Login());

  HoldServerVerifications();
  const QString admin = NewLogin(QStringLiteral("Admin"), QStringLiteral("pw"));
  // Sysadmin is granted only after the refusal above, and the still-open dialog retries with the
  // new login. The password box still holds "pw" from LogIn, which both logins were created with.
  server.AddServerRoleMember(admin, TServerRole::SysAdmin);
  form.LoginEdit()->setText(admin);
  Next();
  EXPECT_EQ(ui.errors, QStringList());
  EXPECT_EQ(Page(), form.Tab_Database());
  EXPECT_TRUE(server.IsServerRoleMember(admin, TServerRole::SecurityAdmin));
  // A sysadmin skips the create-login page, and its own login becomes the workstation user.
  EXPECT_EQ(form.UserEdit()->text(), admin);
  EXPECT_TRUE(form.UseExisting()->isChecked()) << "the test server holds Vanto databases";

  // Creating a database that exists shows the server's message; choosing it finishes.
  form.NewDB()->setText(db.Name());
  form.CreateDB()->setChecked(true);
  Next();
  // The error shown is the server's own message for the failed create, compared verbatim.
  EXPECT_EQ(ui.errors, QStringList{QStringLiteral("database \"%1\" already exists").arg(db.Name())});
  EXPECT_EQ(Page(), form.Tab_Database());
  // The existing database is picked by its text in the combo box before switching to Use Existing.
  form.Databases()->setCurrentIndex(form.Databases()->findText(db.Name()));
  form.UseExisting()->setChecked(true);
  Next();
  EXPECT_EQ(ui.errors, QStringList());
  EXPECT_EQ(form.ModalResult(), mrOk);
  EXPECT_EQ(form.DatabaseName(), db.Name());
  // Finishing with an existing database also makes the admin a user of that database.
  EXPECT_TRUE(TVantoDatabaseRoles(database).IsDatabaseUser(admin));
}

TEST_F(ConfigureWorkstationTest, CancelChangesNothing)
{
  QString serverName = QStringLiteral("db.example.org"), databaseName = QStringLiteral("Vanto"), user = QStringLiteral("me"), password;
  // A zero-delay single shot fires once the dialog's modal loop is running. It finds the dialog
  // through activeModalWidget and presses Cancel.
  QTimer::singleShot(0, [] { qobject_cast<TConfigureWorkstationForm *>(QApplication::activeModalWidget())->CancelBtn()->click(); });
  EXPECT_FALSE(ConfigureWorkstation(serverName, databaseName, user, password, {}, {}));
  // All four in/out arguments keep their input values, including the empty password.
  EXPECT_EQ(QStringList({serverName, databaseName, user, password}), QStringList({"db.example.org", "Vanto", "me", ""}));
}

TEST(ConfigureWorkstationOnAFreshServer, MakesTheAuditorPreselectsCreateAndAsksForAPasswordThatFails)
{
  FreshServer fresh;
  RecordingUi ui;
  ScriptedPrompter prompter;
  // The user argument starts as the fresh server's superuser, so only the password has to be typed
  // on the login page.
  QString serverName = fresh.Name(), databaseName, user = fresh.Superuser(), password;
  QTimer::singleShot(0, [&] {
    auto *form = qobject_cast<TConfigureWorkstationForm *>(QApplication::activeModalWidget());
    ClickThroughEvents(form->NextBtn());
    form->PasswordEdit()->setText(FreshServer::Password());
    ClickThroughEvents(form->NextBtn());
    // The errors are streamed here because a stuck page is otherwise silent inside the modal loop.
    EXPECT_EQ(form->PageControl()->currentWidget(), form->Tab_Database()) << ui.errors.join(QLatin1Char('\n')).toStdString();
    // With no databases on a fresh server, Create is preselected and the list is empty.
    EXPECT_TRUE(form->CreateDB()->isChecked());
    EXPECT_EQ(form->Databases()->count(), 0);
    form->NewDB()->setText(QStringLiteral("Vanto O'Fresh"));
    ClickThroughEvents(form->NextBtn());
    // If finishing failed, Cancel closes the dialog so that ConfigureWorkstation returns and the
    // ASSERT below reports the errors, instead of the loop waiting on an open dialog.
    if (form->ModalResult() != mrOk)
      form->CancelBtn()->click();
  });
  ASSERT_TRUE(ConfigureWorkstation(serverName, databaseName, user, password, {}, {})) << ui.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QStringList({serverName, databaseName, user, password}),
            QStringList({fresh.Name(), "Vanto O'Fresh", fresh.Superuser(), FreshServer::Password()}));
  const QString auditorPassword = VantoSettings::AuditorPasswordFor(fresh.Name());
  // The auditor password made for the fresh server appears in exactly one question. No input was
  // asked in the first run.
  ASSERT_EQ(prompter.questions.size(), 1);
  EXPECT_TRUE(prompter.questions.at(0).contains(auditorPassword)) << "shown once";
  EXPECT_TRUE(prompter.inputs.isEmpty());

  // This workstation lost the password: the dialog asks for it until it opens the server.
  QSettings(QStringLiteral("Kiv"), QStringLiteral("VANTO")).remove(QStringLiteral("Security/AuditorPasswords"));
  // The first scripted password fails and the second opens the server, so exactly two inputs are
  // taken.
  prompter.passwords = {QStringLiteral("wrong"), auditorPassword};
  prompter.questions.clear();
  QTimer::singleShot(0, [&] {
    auto *form = qobject_cast<TConfigureWorkstationForm *>(QApplication::activeModalWidget());
    ClickThroughEvents(form->NextBtn());
    form->PasswordEdit()->setText(FreshServer::Password());
    ClickThroughEvents(form->NextBtn());
    // The database created by the first run now exists, so Use Existing is preselected.
    EXPECT_TRUE(form->UseExisting()->isChecked());
    ClickThroughEvents(form->NextBtn());
    if (form->ModalResult() != mrOk)
      form->CancelBtn()->click();
  });
  ASSERT_TRUE(ConfigureWorkstation(serverName, databaseName, user, password, {}, {})) << ui.errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(prompter.inputs.size(), 2);
  EXPECT_TRUE(prompter.questions.isEmpty());
  // The password that worked is stored again for this server.
  EXPECT_EQ(VantoSettings::AuditorPasswordFor(fresh.Name()), auditorPassword);
}

} // namespace
