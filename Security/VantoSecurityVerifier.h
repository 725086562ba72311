#pragma once

#include <QStringList>

class TVantoConnection;
class TVantoServerAdmin;

// Keeps the server's own security in the shape the program relies on. The database
// connection is the auditor's (owner and superuser); each verification takes an advisory
// lock, so several workstations verifying at once wait for each other, and changes only
// what differs. Each answers what it changed, one line a change.

// At every login: the application role and its gate, the known database roles, the rights
// of the application role (every right on the data, read-only views, EXECUTE on
// functions; append-only on the log; nothing on the password copies and screen overrides,
// which only the auditor login uses), of report-writer (the declared report views and
// procedures only) and of PUBLIC (nothing).
QStringList VerifyDatabaseRoles(TVantoConnection &database, const QStringList &reportViews, const QStringList &reportObjects);

// With server verification in force: "sa" gets the day's code as its password, and no
// role but "sa", the auditor login and the server's bootstrap superuser stays a superuser.
QStringList VerifyServerSecurity(TVantoServerAdmin &server);

// With database verification in force: the database belongs to the auditor login; the
// application role has the gate as its only member; a role of the database that the
// program does not know is removed; no other role, user or PUBLIC keeps a right of its
// own on the database's objects.
QStringList VerifyDatabaseSecurity(TVantoConnection &database);

// Whether the server was unlocked today, so that both verifications rest until midnight.
bool UnlockedToday(TVantoConnection &database);
bool ServerVerificationInForce(TVantoConnection &database);
bool DatabaseVerificationInForce(TVantoConnection &database);

// What a login verifies: the database roles always, the server and the database when in force.
QStringList VerifySecurity(TVantoServerAdmin &server, TVantoConnection &database, const QStringList &reportViews,
                           const QStringList &reportObjects);

// Sets the day's code as the password of "sa", keeps a hash of it (never the code) as the
// sign of today's unlock, and writes the log entry.
void UnlockServer(TVantoServerAdmin &server, TVantoConnection &database, const QString &userName);
