#pragma once

#include <QString>
#include <QStringList>

class TVantoConnection;

// The Security module's per-user records: the password copy with its expiry and grace
// logins (Users), and the screen overrides (UserScreen). The connection is the auditor's,
// except for SetUserScreen, which any session of a security administrator may call.

// Whether Login is "sa" or the auditor login, spelt exactly (the server compares login
// names exactly: "SA" is someone else).
bool IsPrivilegedLoginName(const QString &login);

// Notes the password the user just logged in with and answers how the user stands: -1 for
// a password that has not expired (and for the privileged logins, which keep no record), 0
// when the grace logins are used up, otherwise one more than the logins still allowed.
// Call it only after the server accepted Password for UserName: it writes the record.
int CheckPasswordAndExpiry(TVantoConnection &connection, const QString &userName, const QString &password);

// The screens the user was explicitly granted (Granted) or denied, by name.
QStringList LoadUserScreens(TVantoConnection &connection, const QString &userName, bool granted);

// What SetUserScreen did.
enum class TUserScreenChange { None = 0, Inserted = 1, Updated = 2, Deleted = 3 };
// State: 0 grants the screen, 1 denies it, 2 removes the override.
TUserScreenChange SetUserScreen(TVantoConnection &connection, const QString &userName, const QString &screenName, int state);

// Removes every screen override of the user (on the auditor's connection).
void RemoveUserScreens(TVantoConnection &connection, const QString &userName);
