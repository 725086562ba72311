#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"
#include "Security/VantoLoginPrompt.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Database Login": the database, the user name and the password of a login.
class TDatabaseLoginForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // The focus goes to the user name when it is empty, else to the password.
  TDatabaseLoginForm(const QString &database, const QString &userName, bool userNameFixed, QWidget *parent = nullptr);

  QLabel *DatabaseName() const { return fDatabaseName; }
  QLineEdit *UserNameEdit() const { return fUserNameEdit; }
  QLineEdit *PasswordEdit() const { return fPasswordEdit; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }

private:
  QLabel *fDatabaseName;
  QLineEdit *fUserNameEdit, *fPasswordEdit;
  QPushButton *fOKBtn, *fCancelBtn;
};

// The login questions answered by the program's dialogs.
class TVantoWidgetLoginPrompt : public IVantoLoginPrompt
{
public:
  TVantoWidgetLoginPrompt(QStringList reportViews, QStringList reportObjects)
      : fReportViews(std::move(reportViews)), fReportObjects(std::move(reportObjects))
  {}
  bool AskLogin(const QString &database, QString &userName, bool userNameFixed, QString &password) override;
  bool ConfigureWorkstation(QString &server, QString &database, QString &userName, QString &password) override;
  bool AskPassword(const QString &caption, const QString &prompt, QString &password) override;

private:
  QStringList fReportViews, fReportObjects;
};
