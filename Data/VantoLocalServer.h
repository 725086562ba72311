#pragma once

#include "KivVCL/KivLocalServer.h"

// The private local server "(local)" of this workstation user, created and started on
// first use with the auditor login as its superuser.
KivLocalServer &VantoLocalServer();
// Starts it when it does not run yet and answers how to reach it.
PgConnectOptions StartVantoLocalServer();
