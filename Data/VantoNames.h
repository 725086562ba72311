#pragma once

#include <QString>

// Checks of the names an administrator types for the server: each fails with a message
// for the user. The server cuts longer names short without a word, so a name that would
// not come back as typed is refused.
namespace VantoNames {

constexpr int MaxNameBytes = 63;

void CheckDatabaseName(const QString &name);
void CheckLoginName(const QString &login);

} // namespace VantoNames
