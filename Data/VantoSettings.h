#pragma once

#include <QString>

// Workstation settings of Vanto, kept in the program's settings (TKivWorkstationSettings)
// under the names "Kiv", "VANTO": ~/.config/Kiv/VANTO.conf.
namespace VantoSettings {

// Names the running program a Vanto program for its settings and data folder. Every Vanto
// program (Vanto, vantoctl, the tests and benchmarks) calls it first in main.
void NameProgram();

// The program's own administrative login: owns every Vanto database.
QString AuditorLogin();
// Its password: the setting "Security/AuditorPassword", with the built-in value as default.
QString AuditorPassword();
// The auditor's password on Server: the one stored for that server (a server where this
// program created the login has one of its own), else AuditorPassword().
QString AuditorPasswordFor(const QString &server);
// Keeps Password as the auditor's password on Server. The settings file holds a secret
// from then on and is made readable by its owner alone (mode 0600).
void StoreAuditorPassword(const QString &server, const QString &password);
// The server's own administrator login, which may configure workstations but is never a
// person's working login.
QString ServerAdminLogin();
// Whether Login is the auditor login (compared exactly, as the server compares logins).
bool IsAuditorLogin(const QString &login);
// Whether ServerName names the private local server: "(local)" in any case.
bool IsLocalServer(const QString &serverName);
// Whether this workstation works on the private local server: its "Workstation/ServerName"
// names it, or names no server yet (the private server is the workstation's first choice).
bool WorkstationUsesLocalServer();

} // namespace VantoSettings

// The server name under which the private local database server is known.
inline const QString LocalServerName = QStringLiteral("(local)");
