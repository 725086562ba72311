#pragma once

#include <QString>

// Workstation settings of Vanto, kept with QSettings("Kiv", "VANTO").
namespace VantoSettings {

// The program's own administrative login: owns every Vanto database.
QString AuditorLogin();
// Its password: the setting "Security/AuditorPassword", with the built-in value as default.
QString AuditorPassword();

} // namespace VantoSettings

// The server name under which the private local database server is known.
inline const QString LocalServerName = QStringLiteral("(local)");
