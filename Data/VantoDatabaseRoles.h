#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TVantoConnection;

// One object of a database that rights are given on, with the rights one grantee holds.
struct TDbObjectRights {
  enum Kind { Table, View, Sequence, Function };
  Kind ObjectKind = Table;
  QString Schema;
  QString Name;
  QString Arguments; // a function's argument types, as the server writes them
  QSet<QString> Privileges;
};

// The roles, users and rights of one database, on a connection to it as its owner or a
// superuser. PostgreSQL roles belong to the whole server, so the database's own roles
// carry a prefix of the database's ("vanto16384_accountant"); callers use the bare names.
// A database user is a login that was granted CONNECT (PUBLIC has none) and the gate.
// The application role holds the rights on the data; logins reach it only by SET ROLE
// through the gate role, which does not inherit it.
class TVantoDatabaseRoles
{
public:
  static const QString ApplicationRole; // "vanto_application"
  static const QString GateRole;        // "vanto_gate"
  // The grantee name that stands for every role.
  static const QString Public;

  explicit TVantoDatabaseRoles(TVantoConnection &database);

  // The prefix of this database's roles, and a bare name's real one.
  QString Prefix() { return fPrefix; }
  QString RealName(const QString &bareName) const { return fPrefix + bareName; }

  // The database's own roles, bare names in name order.
  QStringList ListRoles();
  bool RoleExists(const QString &bareName);
  // A role that cannot log in; one that does not Inherit gets no right of the roles it
  // belongs to, only the right to SET ROLE to them.
  void CreateRole(const QString &bareName, bool inherit = true);
  bool InheritsRights(const QString &bareName);
  void SetInheritsRights(const QString &bareName, bool inherit);
  // Drops the role after taking every right it holds here.
  void DropRole(const QString &bareName);

  // The direct members of a role (real names: logins and roles).
  QStringList RoleMembers(const QString &bareName);
  bool IsRoleMember(const QString &bareName, const QString &member);
  void AddRoleMember(const QString &bareName, const QString &member);
  void DropRoleMember(const QString &bareName, const QString &member);
  // Every role of this database (bare names) that Login belongs to directly.
  QStringList RolesOf(const QString &login);

  QStringList ListDatabaseUsers();
  bool IsDatabaseUser(const QString &login);
  void CreateDatabaseUser(const QString &login);
  void DropDatabaseUser(const QString &login);
  // Takes CONNECT and TEMPORARY from PUBLIC when it holds them; answers whether it did.
  bool RevokePublicConnect();

  // Every table, view, sequence and function of the database's own (not the server's,
  // not an extension's), with the rights Grantee (a real role name or Public) holds on it.
  QList<TDbObjectRights> ObjectRights(const QString &grantee);
  // Every role other than Public that holds a right on an object of ObjectRights.
  QStringList Grantees();
  void Grant(const TDbObjectRights &object, const QString &privilege, const QString &grantee);
  void Revoke(const TDbObjectRights &object, const QString &privilege, const QString &grantee);

private:
  void Change(const char *verb, const TDbObjectRights &object, const QString &privilege, const QString &grantee);

  TVantoConnection &fDatabase;
  QString fPrefix;
};
