/*
 * Installs the session as the process's security manager while it lives and puts back the previous
 * manager when it ends; each call that would need a window throws instead.
 */
#include "tools/VantoctlSession.h"

#include "KivVCL/KivError.h"

TVantoctlSession::TVantoctlSession(QString server, QString database, QString login)
    : fServer(std::move(server)), fDatabase(std::move(database)), fLogin(std::move(login)), fPrevious(SecurityManager())
{
  SetSecurityManager(this);
}

TVantoctlSession::~TVantoctlSession() { SetSecurityManager(fPrevious); }

void TVantoctlSession::NoWindows() { throw EKivError(QStringLiteral("Internal Error: vantoctl has no windows.")); }
