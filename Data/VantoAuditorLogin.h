#pragma once

#include <QString>

class TVantoServerAdmin;

// What EnsureAuditorLogin did.
struct TAuditorLoginResult {
  bool Created = false;
  // The password given to a new login on a shared server: shown once to the administrator,
  // who hands it to the other workstations. Empty otherwise.
  QString NewPassword;
};

// Makes sure the auditor login exists on the server Admin is connected to, as a
// superuser. A new login on the private server gets the shared default password (only
// the socket's owner reaches that server); on any other server a random one, kept in this
// workstation's settings. Without the right to create it, fails with a message that names
// the login an administrator must create.
TAuditorLoginResult EnsureAuditorLogin(TVantoServerAdmin &admin);

// A random password of 24 letters and digits.
QString RandomPassword();

// The message that tells how to give the auditor's password to another workstation.
QString AuditorPasswordInstructions(const QString &server, const QString &password);
