#pragma once

#include <QStringList>

class TScreenInfoTable;
class TRoleScreenInfoTable;
class TVantoConnection;
class TVantoServerAdmin;

// What decides the screens of one user.
struct TUserRights {
  // A session authenticated as "sa" or the auditor login: every screen.
  bool Privileged = false;
  // The user's roles: "securityadmin" first when the login holds it, then the database's
  // roles of the user, the last first.
  QStringList Roles;
  QStringList Granted;
  QStringList Denied;
};

// Every screen not allowed, its permission inherited (at logout and at start).
void ClearScreenRights(TScreenInfoTable &screens);

// Sets Allow and ScreenPermission of every screen for Rights. Precedence: explicit denial,
// explicit grant, role, default denial. Names that no module declared are skipped.
void ApplyScreenRights(TScreenInfoTable &screens, const TRoleScreenInfoTable &roleScreens, const TUserRights &rights);

// The roles of Login: "securityadmin" first when the login holds it, then the database's
// known roles of its user, the last first. Server and Database as for ReadUserRights.
QStringList ReadUserRoles(TVantoServerAdmin &server, TVantoConnection &database, const QString &login);

// Reads the rights of Login: Server connected as a superuser, Database (the database of
// the session) as its owner or a superuser.
TUserRights ReadUserRights(TVantoServerAdmin &server, TVantoConnection &database, const QString &login);
