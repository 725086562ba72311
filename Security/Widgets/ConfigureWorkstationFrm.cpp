/*
 * Builds the Configure Workstation dialog as a stack of four pages and drives the configurator
 * through them. Next hands the shown page's fields to the matching configurator step, and each
 * page change comes after its step, so a step that fails leaves the current page shown. The form
 * itself answers the configurator's prompts, so the auditor-password questions appear over this
 * dialog. The login step's answer decides whether the personal-login page is shown or skipped. The
 * database page refills its list from the server each time it is entered, and ConfigureWorkstation
 * copies the fields out only on OK.
 */
#include "Security/Widgets/ConfigureWorkstationFrm.h"

#include "Data/VantoSettings.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "KivVCL/Widgets/KivScreenCentre.h"
#include "KivVCL/KivNamed.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Bold, at one and a quarter times the default point size, for the title of each page; e.g. a
// 9-point default becomes 11.25 points.
QLabel *Heading(const QString &text, const char *name)
{
  QLabel *label = KivNamed(new QLabel(text), name);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.25);
  label->setFont(font);
  return label;
}

// A line edit that masks its text, used for every password field.
QLineEdit *MaskedEdit(const char *name)
{
  QLineEdit *edit = KivNamed(new QLineEdit, name);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// The stretch after the controls keeps the heading and controls at the top when the dialog is
// taller than they need.
QWidget *Page(const char *name, QLabel *heading, QLayout *controls)
{
  QWidget *page = KivNamed(new QWidget, name);
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(heading);
  layout->addLayout(controls);
  layout->addStretch();
  return page;
}

} // namespace

// fConfigurator is declared first and so built first, with this form as its prompt; each control
// gets from KivNamed the object name that the translatable property list below refers to.
TConfigureWorkstationForm::TConfigureWorkstationForm(const QStringList &reportViews, const QStringList &reportObjects, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fConfigurator(*this, reportViews, reportObjects),
      fPageControl(KivNamed(new QStackedWidget, "PageControl")), fServers(KivNamed(new QComboBox, "Servers")),
      fLoginEdit(KivNamed(new QLineEdit, "LoginEdit")), fPasswordEdit(MaskedEdit("PasswordEdit")), fUserEdit(KivNamed(new QLineEdit, "UserEdit")),
      fPwdEdit(MaskedEdit("PwdEdit")), fPwd2Edit(MaskedEdit("Pwd2Edit")),
      fUseExisting(KivNamed(new QRadioButton(tr("Use Existing")), "UseExisting")),
      fCreateDB(KivNamed(new QRadioButton(tr("Create")), "CreateDB")), fDatabases(KivNamed(new QComboBox, "Databases")),
      fNewDB(KivNamed(new QLineEdit, "NewDB")), fNextBtn(KivNamed(new QPushButton(tr("Next >>")), "NextBtn")),
      fCancelBtn(KivNamed(new QPushButton(tr("Cancel")), "CancelBtn"))
{
  setObjectName(QStringLiteral("ConfigureWorkstationForm"));
  setWindowTitle(tr("Configure Workstation"));
  // The server list is editable so a server not listed can be typed; the database list is not,
  // since a new database is typed in NewDB.
  fServers->setEditable(true);
  fDatabases->setEditable(false);

  auto *serverControls = new QFormLayout;
  serverControls->addRow(KivNamed(new QLabel(tr("Server Name")), "ServerNameLbl"), fServers);
  fTabServer = Page("Tab_Server", Heading(tr("Select SQL Server location."), "SQLServerLocationLbl"), serverControls);

  auto *loginControls = new QFormLayout;
  loginControls->addRow(KivNamed(new QLabel(tr("Username")), "UsernameLbl"), fLoginEdit);
  loginControls->addRow(KivNamed(new QLabel(tr("Password")), "PasswordLbl"), fPasswordEdit);
  fTabLogin = Page("Tab_Login", Heading(tr("Login to Server"), "LoginLbl"), loginControls);

  auto *createControls = new QFormLayout;
  createControls->addRow(KivNamed(new QLabel(tr("Username")), "CreateUsernameEditLbl"), fUserEdit);
  createControls->addRow(KivNamed(new QLabel(tr("Password")), "CreatePasswordLbl"), fPwdEdit);
  createControls->addRow(KivNamed(new QLabel(tr("Retype Password")), "RetypePasswordLbl"), fPwd2Edit);
  QLabel *warning = KivNamed(new QLabel(tr("Important: You must remember this information!")), "CreateUsernameWarningLbl");
  QFont bold = warning->font();
  bold.setBold(true);
  warning->setFont(bold);
  warning->setStyleSheet(QStringLiteral("color: maroon"));
  warning->setWordWrap(true);
  createControls->addRow(warning);
  fTabCreateLogin = Page("Tab_CreateLogin", Heading(tr("Create your username."), "CreateUsernameLbl"), createControls);

  auto *databaseControls = new QFormLayout;
  // Each radio button labels its own row, so the row shows which of the two names will be used.
  databaseControls->addRow(fUseExisting, fDatabases);
  databaseControls->addRow(fCreateDB, fNewDB);
  fTabDatabase = Page("Tab_Database", Heading(tr("Choose database."), "ChooseDatabaseLbl"), databaseControls);

  // Pages are added in wizard order; NextBtnClick tells them apart by widget, not by index.
  for (QWidget *page : {fTabServer, fTabLogin, fTabCreateLogin, fTabDatabase})
    fPageControl->addWidget(page);
  fNextBtn->setDefault(true);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(fCancelBtn);
  buttons->addStretch();
  buttons->addWidget(fNextBtn);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fPageControl);
  layout->addLayout(buttons);
  resize(316, 226);

  // Each entry names an object given its name above and one of its properties, so renaming a
  // control means renaming its entry here.
  KivTranslatableProps = {QStringLiteral("windowTitle"),
                          QStringLiteral("ChooseDatabaseLbl.text"),
                          QStringLiteral("CreateDB.text"),
                          QStringLiteral("CreateUsernameLbl.text"),
                          QStringLiteral("CreateUsernameWarningLbl.text"),
                          QStringLiteral("NextBtn.text"),
                          QStringLiteral("PasswordLbl.text"),
                          QStringLiteral("RetypePasswordLbl.text"),
                          QStringLiteral("ServerNameLbl.text"),
                          QStringLiteral("SQLServerLocationLbl.text"),
                          QStringLiteral("UseExisting.text"),
                          QStringLiteral("UsernameLbl.text")};

  KivConnect(fNextBtn, &QPushButton::clicked, this, &TConfigureWorkstationForm::NextBtnClick);
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  // Typing a new name or picking a listed one checks the matching radio button, so DatabaseName
  // follows the field the user touched last.
  KivConnect(fNewDB, &QLineEdit::textEdited, this, [this] { fCreateDB->setChecked(true); });
  // Both signals are needed: activated also fires when the user picks the item already current,
  // which changes no index.
  KivConnect(fDatabases, &QComboBox::currentIndexChanged, this, [this] { fUseExisting->setChecked(true); });
  KivConnect(fDatabases, &QComboBox::activated, this, [this] { fUseExisting->setChecked(true); });
}

// A given Server becomes the combo's text even when it is not among the known servers. The
// database combo holds only the given database until the database page refills it from the server.
// User goes into both login fields, the passwords are cleared, and the server page is shown so the
// dialog starts from the first step.
void TConfigureWorkstationForm::Prefill(const QString &server, const QString &database, const QString &user)
{
  fServers->clear();
  fServers->addItems(TVantoWorkstationConfigurator::KnownServers());
  if (!server.isEmpty())
    fServers->setCurrentText(server);
  else if (fServers->count() > 0)
    fServers->setCurrentIndex(0);
  fDatabases->clear();
  if (!database.isEmpty())
    fDatabases->addItem(database);
  fLoginEdit->setText(user);
  fUserEdit->setText(user);
  fPasswordEdit->clear();
  fPwdEdit->clear();
  fPwd2Edit->clear();
  fPageControl->setCurrentWidget(fTabServer);
}

// Trimmed, so a server typed with surrounding spaces is chosen and returned without them.
QString TConfigureWorkstationForm::ServerName() const { return fServers->currentText().trimmed(); }

// Empty when neither radio button is checked.
QString TConfigureWorkstationForm::DatabaseName() const
{
  return fCreateDB->isChecked() ? fNewDB->text() : fUseExisting->isChecked() ? fDatabases->currentText() : QString();
}

void TConfigureWorkstationForm::NextBtnClick()
{
  QWidget *page = fPageControl->currentWidget();
  if (page == fTabServer) {
    fConfigurator.ChooseServer(ServerName());
    // The private server answers only its owner, whose program knows the administrative
    // login: a first start there needs no password from the user.
    if (VantoSettings::IsLocalServer(ServerName()) && fLoginEdit->text().isEmpty()) {
      // Prefilled only when the login is empty, so a login from Prefill or typed by the user is
      // kept.
      fLoginEdit->setText(VantoSettings::AuditorLogin());
      fPasswordEdit->setText(VantoSettings::AuditorPassword());
    }
    fPageControl->setCurrentWidget(fTabLogin);
  } else if (page == fTabLogin) {
    const TVantoWorkstationConfigurator::TNextPage next = fConfigurator.LoginToServer(fLoginEdit->text(), fPasswordEdit->text());
    // The login and password that worked are copied to the personal-login fields, so when the
    // database page follows directly, the administering login becomes the database's user and is
    // what ConfigureWorkstation returns.
    fUserEdit->setText(fLoginEdit->text());
    fPwdEdit->setText(fPasswordEdit->text());
    if (next == TVantoWorkstationConfigurator::CreateLoginPage) {
      // When a personal login is needed the copied values are cleared again, so the administering
      // login is not offered as the personal one.
      fUserEdit->clear();
      fPwdEdit->clear();
      fPwd2Edit->clear();
      fPageControl->setCurrentWidget(fTabCreateLogin);
    } else {
      ShowDatabasePage();
    }
  } else if (page == fTabCreateLogin) {
    // CreatePersonalLogin answers false for sa and the auditor login, and the page then stays
    // shown for another name.
    if (fConfigurator.CreatePersonalLogin(fUserEdit->text(), fPwdEdit->text(), fPwd2Edit->text()))
      ShowDatabasePage();
  } else {
    // The last page: OK closes the dialog only after the database has been chosen or created and
    // the user from UserEdit added to it.
    fConfigurator.ChooseDatabase(DatabaseName(), fCreateDB->isChecked(), fUserEdit->text());
    SetModalResult(mrOk);
  }
}

// Refills the list from the server while keeping the name already shown: e.g. with "Sales" from
// Prefill and the server listing "Acc" and "Sales", "Sales" stays current; a kept name the server
// lacks gives findText -1 and no current item. Signals are blocked while refilling so the index
// changes do not check Use Existing; the radio buttons are set once at the end: Create when the
// list is empty, else Use Existing.
void TConfigureWorkstationForm::ShowDatabasePage()
{
  const QString typed = fDatabases->currentText();
  const QSignalBlocker blocker(fDatabases);
  fDatabases->clear();
  fDatabases->addItems(fConfigurator.VantoDatabases());
  if (!typed.isEmpty())
    fDatabases->setCurrentIndex(fDatabases->findText(typed));
  else if (fDatabases->count() > 0)
    fDatabases->setCurrentIndex(0);
  (fDatabases->count() == 0 ? fCreateDB : fUseExisting)->setChecked(true);
  // Next becomes OK, as the next click finishes the dialog.
  fNextBtn->setText(tr("OK"));
  fPageControl->setCurrentWidget(fTabDatabase);
}

// The prompt names the auditor login and Server, filled into its two %s in order; false from the
// prompt is passed back as the user's cancel.
bool TConfigureWorkstationForm::AskAuditorPassword(const QString &server, QString &password)
{
  return KivPrompter().InputPassword(
      this, tr("Configure Workstation"),
      KivFormat(tr("The password of the login \"%s\" on %s was not accepted. Enter its password:"), {VantoSettings::AuditorLogin(), server}),
      password);
}

// Shown with only an OK button, as there is nothing to choose.
void TConfigureWorkstationForm::ShowAuditorPassword(const QString &message) { KivPrompter().Question(this, message, QMessageBox::Ok); }

// Server, Database, User and Password are written only when the dialog ends with OK; the password
// returned is the one in the personal-login fields.
bool ConfigureWorkstation(QString &server, QString &database, QString &user, QString &password, const QStringList &reportViews,
                          const QStringList &reportObjects)
{
  TConfigureWorkstationForm form(reportViews, reportObjects);
  form.Prefill(server, database, user);
  CentreOnScreen(form);
  if (form.ShowModal() != mrOk)
    return false;
  server = form.ServerName();
  database = form.DatabaseName();
  user = form.UserEdit()->text();
  password = form.PwdEdit()->text();
  return true;
}
