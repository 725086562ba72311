#include "Designee/VantoDesignee.h"

#include <QObject>

TVantoModuleDeclaration TVantoDesigneeModule::Declare()
{
  TVantoModuleDeclaration d;
  d.Dependencies = {QStringLiteral("Contact"), QStringLiteral("Accounting")};
  AddScreenInfo(d.Screens, QStringLiteral("Designee.ManageDesignees"), QObject::tr("Designees"), QObject::tr("Accounting"),
                QObject::tr("Open this screen to manage designees."), true, false);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("accountant"), QStringLiteral("Designee.ManageDesignees"));
  return d;
}
