#pragma once

#include "Data/VantoServerAdmin.h"

#include <QStringList>

// The questions the workstation configuration puts to the user besides its pages.
// Whether a server answers at Server, so that a failed login there means a refused password.
bool ServerAnswers(const QString &server);

class IWorkstationConfigurationPrompt
{
public:
  virtual ~IWorkstationConfigurationPrompt() = default;
  // Asks for the auditor's password on Server after the one kept here was refused;
  // false when the user cancels.
  virtual bool AskAuditorPassword(const QString &server, QString &password) = 0;
  // Shows Message once: how to hand a new auditor password to the other workstations.
  virtual void ShowAuditorPassword(const QString &message) = 0;
};

// The steps of the workstation configuration: choose a server, log in to it with a login
// that may administer logins, make sure the user has a personal login, and choose or
// create a Vanto database. Each step fails with a message for the user and may be tried
// again. Holds one administrative connection to the server for the whole configuration.
class TVantoWorkstationConfigurator
{
public:
  enum TNextPage { CreateLoginPage, DatabasePage };

  // ReportViews and ReportObjects are the modules' declarations, for the roles of a database.
  TVantoWorkstationConfigurator(IWorkstationConfigurationPrompt &prompt, QStringList reportViews, QStringList reportObjects);

  // The servers to offer: the private local server when its programs are installed, then
  // the servers this workstation used before.
  static QStringList KnownServers();
  // Adds Server to the servers this workstation used.
  static void RememberServer(const QString &server);
  // "sa" and the auditor login, in any case: they may configure a workstation but are no
  // person's working login.
  static bool IsPrivilegedLogin(const QString &login);

  void ChooseServer(const QString &server);
  // Logs in as an administering login; creates the auditor login when the server has none.
  TNextPage LoginToServer(const QString &login, const QString &password);
  // Creates the personal login User, or gives an existing one Password; false (and nothing
  // done) when User is "sa" or the auditor login.
  bool CreatePersonalLogin(const QString &user, const QString &password, const QString &retyped);
  QStringList VantoDatabases();
  // Creates Name when Create holds, then makes User a user of the database.
  void ChooseDatabase(const QString &name, bool create, const QString &user);

private:
  // Connects Admin as the auditor, asking for its password when the one kept here fails;
  // answers the password that worked.
  QString ConnectAuditor(TVantoServerAdmin &admin);

  IWorkstationConfigurationPrompt &fPrompt;
  QStringList fReportViews, fReportObjects;
  QString fServer;
  TVantoServerAdmin fAdmin;
};
