#pragma once

#include "KivVCL/KivLocalServer.h"

// The folder of the private local server: VANTO_LOCAL_SERVER_DIR when set, else "server" in
// the program's data folder (~/.local/share/Kiv/VANTO/server); for root /var/lib/vanto,
// which the server account can reach.
QString VantoLocalServerFolder();
// The private local server "(local)" of this workstation user, created and started on
// first use with the auditor login as its superuser.
KivLocalServer &VantoLocalServer();
// Starts it when it does not run yet and answers how to reach it.
PgConnectOptions StartVantoLocalServer();
