#pragma once

#include <QStringList>
#include <optional>

class TVantoConnection;

// The two lock-down switches as the Security settings page shows them: a switch that is
// on while the server is unlocked for the day shows as suspended.
struct TVerifierSwitches {
  bool LockDatabase = false;
  bool LockServer = false;
  bool UnlockedToday = false;
};

namespace VantoVerifierSettings {

TVerifierSwitches Load(TVantoConnection &connection);

// Stores the switches the page changed. A switch given as nullopt is still suspended and
// left alone. Checking a switch while the server is unlocked ends the unlock at once.
// Each change is logged in the name of UserName.
void Apply(TVantoConnection &connection, std::optional<bool> lockDatabase, std::optional<bool> lockServer, const QString &userName);

// "sa password until midnight: (123456)", "sa password: ******", ...: the day's code is
// shown only while the server is unlocked today.
QString SaPasswordText(bool serverChecked, bool unlockedToday);

// The help panel's rows.
QStringList HelpLines();

} // namespace VantoVerifierSettings
