#pragma once

#include <QString>

// The session's rights as the modules ask them, through the process's security manager
// (SecurityManager()): nothing is allowed while no manager is installed or no one is
// logged in.

// Whether the session's user may use ScreenName (a screen or a permission such as
// "Contact.Delete").
bool SessionAllowsScreen(const QString &screenName);
// Fails with "Screen (%s) not allowed for this user." unless the session allows ScreenName.
void CheckSessionScreen(const QString &screenName);
