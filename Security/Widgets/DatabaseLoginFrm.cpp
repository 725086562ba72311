/*
 * Builds the Database Login dialog and answers the program's login questions with dialogs:
 * AskLogin shows this form, ConfigureWorkstation passes the stored report declarations on to the
 * workstation dialog, and AskPassword uses the plain password dialog. AskLogin and
 * ConfigureWorkstation write their out-parameters only on OK.
 */
#include "Security/Widgets/DatabaseLoginFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"
#include "KivVCL/Widgets/KivScreenCentre.h"
#include "Security/Widgets/ConfigureWorkstationFrm.h"
#include "Security/Widgets/InputPasswordFrm.h"
#include "KivVCL/KivNamed.h"
#include "Security/VantoLoginPrompt.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDatabaseLoginForm::TDatabaseLoginForm(const QString &database, const QString &userName, bool userNameFixed, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fDatabaseName(KivNamed(new QLabel(database), "DatabaseName")),
      fUserNameEdit(KivNamed(new QLineEdit(userName), "UserName")), fPasswordEdit(KivNamed(new QLineEdit, "Password")),
      fOKBtn(KivNamed(new QPushButton(tr("OK")), "OKButton")), fCancelBtn(KivNamed(new QPushButton(tr("Cancel")), "CancelButton"))
{
  setObjectName(QStringLiteral("DatabaseLoginForm"));
  setWindowTitle(tr("Database Login"));
  // A fixed user name stays visible but cannot be changed, so only the password can be entered.
  fUserNameEdit->setEnabled(!userNameFixed);
  fPasswordEdit->setEchoMode(QLineEdit::Password);
  // The same bound that the password dialog puts on its edit.
  fPasswordEdit->setMaxLength(MaxPasswordLength);
  fOKBtn->setDefault(true);

  auto *fields = new QFormLayout;
  fields->addRow(KivNamed(new QLabel(tr("Database:")), "Label3"), fDatabaseName);
  fields->addRow(KivNamed(new QLabel(tr("&User Name:")), "Label1"), fUserNameEdit);
  fields->addRow(KivNamed(new QLabel(tr("&Password:")), "Label2"), fPasswordEdit);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(KivButtonRow({fOKBtn, fCancelBtn}));
  KivTranslatableProps = {QStringLiteral("Caption"),        QStringLiteral("Label1.Caption"),   QStringLiteral("Label2.Caption"),
                          QStringLiteral("Label3.Caption"), QStringLiteral("OKButton.Caption"), QStringLiteral("CancelButton.Caption")};

  KivConnect(fOKBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  (userName.isEmpty() && !userNameFixed ? fUserNameEdit : fPasswordEdit)->setFocus();
}

// UserName is read back from the edit even when fixed; the disabled edit then still holds the
// given name.
bool TVantoWidgetLoginPrompt::AskLogin(const QString &database, QString &userName, bool userNameFixed, QString &password)
{
  TDatabaseLoginForm form(database, userName, userNameFixed);
  CentreOnScreen(form);
  if (form.ShowModal() != mrOk)
    return false;
  userName = form.UserNameEdit()->text();
  password = form.PasswordEdit()->text();
  return true;
}

bool TVantoWidgetLoginPrompt::ConfigureWorkstation(QString &server, QString &database, QString &userName, QString &password)
{
  // Qualified with :: because this member has the same name and would otherwise call itself.
  return ::ConfigureWorkstation(server, database, userName, password, fReportViews, fReportObjects);
}

bool TVantoWidgetLoginPrompt::AskPassword(const QString &caption, const QString &prompt, QString &password)
{
  // Cleared first, because InputPassword opens with the given text, so the dialog starts empty.
  password.clear();
  return InputPassword(caption, prompt, password);
}

// The lambda builds the form with no database, no user name and an editable user field.
KIV_TRANSLATABLE_FORM(TDatabaseLoginForm, [] { return new TDatabaseLoginForm(QString(), QString(), false); })
