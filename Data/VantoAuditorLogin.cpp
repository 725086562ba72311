/*
 * Creates or repairs the program's auditor login on a server, and builds the password and the
 * message that hands it to other workstations. EnsureAuditorLogin chooses between the local
 * server's shared password and a fresh random one.
 */
#include "Data/VantoAuditorLogin.h"

#include "Data/VantoServerAdmin.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>
#include <QRandomGenerator>

QString RandomPassword()
{
  // Omits the look-alike characters I, O, l, 0 and 1; system() draws from the operating system's
  // random source rather than the seeded global generator.
  static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
  QString password;
  for (int i = 0; i < 24; ++i)
    password += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
  return password;
}

QString AuditorPasswordInstructions(const QString &server, const QString &password)
{
  return KivFormat(QObject::tr("The login \"%0:s\" was created on the server %1:s with the password\n\n    %2:s\n\n"
                     "This workstation keeps it. On every other workstation that uses this server, enter it when the "
                     "workstation configuration asks for it, or run\n    vantoctl --server %1:s auditor password\nand type it."),
                   {VantoSettings::AuditorLogin(), server, password});
}

TAuditorLoginResult EnsureAuditorLogin(TVantoServerAdmin &admin)
{
  const QString auditor = VantoSettings::AuditorLogin();
  TAuditorLoginResult result;
  // An existing login is kept. It is made superuser only when it lacks the role and the current
  // login may grant it, and no password is returned.
  if (admin.LoginExists(auditor)) {
    if (!admin.IsServerRoleMember(auditor, TServerRole::SysAdmin) && admin.IsSysAdmin())
      admin.AddServerRoleMember(auditor, TServerRole::SysAdmin);
    return result;
  }
  if (!admin.IsSysAdmin())
    throw EKivError(KivFormat(QObject::tr("The login \"%0:s\" does not exist on the server %1:s, and \"%2:s\" may not create it. "
                                          "An administrator of the server must create \"%0:s\" as a superuser login."),
                              {auditor, admin.Server(), admin.Login()}));
  const bool shared = !VantoSettings::IsLocalServer(admin.Server());
  const QString password = shared ? RandomPassword() : VantoSettings::AuditorPassword();
  // Saved before CreateLogin runs, so the password is already on this workstation even if creating
  // the login fails.
  if (shared)
    VantoSettings::StoreAuditorPassword(admin.Server(), password);
  admin.CreateLogin(auditor, password);
  admin.AddServerRoleMember(auditor, TServerRole::SysAdmin);
  result.Created = true;
  if (shared)
    result.NewPassword = password;
  return result;
}
