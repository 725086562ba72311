#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"
#include "Security/VantoWorkstationConfigurator.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// "Configure Workstation": a small wizard of four pages (server, administering login,
// personal login, database) shown one at a time; Next runs the page's step and stays on
// the page when it fails.
class TConfigureWorkstationForm : public TKivTranslatableForm, private IWorkstationConfigurationPrompt
{
  Q_OBJECT

public:
  // ReportViews and ReportObjects are the modules' declarations, for the roles of a database.
  TConfigureWorkstationForm(const QStringList &reportViews, const QStringList &reportObjects, QWidget *parent = nullptr);

  // Prefills the pages with the current values and shows the server page.
  void Prefill(const QString &server, const QString &database, const QString &user);

  QStackedWidget *PageControl() const { return fPageControl; }
  QWidget *Tab_Server() const { return fTabServer; }
  QWidget *Tab_Login() const { return fTabLogin; }
  QWidget *Tab_CreateLogin() const { return fTabCreateLogin; }
  QWidget *Tab_Database() const { return fTabDatabase; }
  QComboBox *Servers() const { return fServers; }
  QLineEdit *LoginEdit() const { return fLoginEdit; }
  QLineEdit *PasswordEdit() const { return fPasswordEdit; }
  QLineEdit *UserEdit() const { return fUserEdit; }
  QLineEdit *PwdEdit() const { return fPwdEdit; }
  QLineEdit *Pwd2Edit() const { return fPwd2Edit; }
  QRadioButton *UseExisting() const { return fUseExisting; }
  QRadioButton *CreateDB() const { return fCreateDB; }
  QComboBox *Databases() const { return fDatabases; }
  QLineEdit *NewDB() const { return fNewDB; }
  QPushButton *NextBtn() const { return fNextBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }

  QString ServerName() const;
  // NewDB when "Create" is checked, Databases otherwise.
  QString DatabaseName() const;

private:
  void NextBtnClick();
  void ShowDatabasePage();
  bool AskAuditorPassword(const QString &server, QString &password) override;
  void ShowAuditorPassword(const QString &message) override;

  TVantoWorkstationConfigurator fConfigurator;
  QStackedWidget *fPageControl;
  QWidget *fTabServer, *fTabLogin, *fTabCreateLogin, *fTabDatabase;
  QComboBox *fServers;
  QLineEdit *fLoginEdit, *fPasswordEdit, *fUserEdit, *fPwdEdit, *fPwd2Edit;
  QRadioButton *fUseExisting, *fCreateDB;
  QComboBox *fDatabases;
  QLineEdit *fNewDB;
  QPushButton *fNextBtn, *fCancelBtn;
};

// Shows the dialog prefilled with the current values; when it is completed, answers true
// with the new server, database, user and password. Cancelling changes nothing.
bool ConfigureWorkstation(QString &server, QString &database, QString &user, QString &password, const QStringList &reportViews,
                          const QStringList &reportObjects);
