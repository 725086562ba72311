#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TVantoConnection;
class TVantoServerAdmin;

// Users of a Vanto database for administrators: the rules the dialogs follow, for the
// command line as well. Server is connected as a superuser; Database is the database as
// its owner.

// Fails unless Login may be created as a new login: not empty, not "sa" or the auditor
// login in any letter case, and not another spelling of an existing login.
void CheckNewLoginName(TVantoServerAdmin &server, const QString &login);

// Creates Login with Password and makes it a user of Database.
void AddUser(TVantoServerAdmin &server, TVantoConnection &database, const QString &login, const QString &password);

// Makes the existing Login a user of Database (creating the database's roles first when
// the database has none yet).
void AddDatabaseUser(TVantoConnection &database, const QString &login);

// Gives the user Login a new password; the program's own login keeps its password.
void SetUserPassword(TVantoServerAdmin &server, const QString &login, const QString &password);

struct TVantoUserInfo {
  QString Login;
  QStringList Roles; // "securityadmin" first, then the database roles
};
// The users of Database in name order.
QList<TVantoUserInfo> ListUsers(TVantoServerAdmin &server, TVantoConnection &database);
