/*
 * Declares the Designee module: it depends on the Contact and Accounting modules, offers the
 * Designees screen to accountants, and adds two schema steps. The first creates the tables, and
 * the second adds the reserved designees, which need those tables. While connected, it deletes a
 * contact's designee row before the contact itself goes.
 */
#include "Designee/VantoDesignee.h"

#include "Data/VantoConnection.h"
#include "Designee/VantoDesigneeRules.h"
#include "Designee/VantoDesigneeSchema.h"
#include "Designee/VantoDesigneeScreens.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivUserInterface.h"

#include <QObject>

TVantoModuleDeclaration TVantoDesigneeModule::Declare()
{
  TVantoModuleDeclaration d;
  d.Dependencies = {QStringLiteral("Contact"), QStringLiteral("Accounting")};
  AddScreenInfo(d.Screens, VantoDesigneeScreens::ManageDesignees, QObject::tr("Designees"), QObject::tr("Accounting"),
                QObject::tr("Open this screen to manage designees."), true, false);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("accountant"), VantoDesigneeScreens::ManageDesignees);
  return d;
}

TVantoContactRowsModule::TSchemaStep TVantoDesigneeModule::SchemaStep()
{
  return {QObject::tr("Structuring Designee Tables..."), VantoDesigneeSchema::CreateDesigneeObjects,
          QObject::tr("Adding General/Suspense Designee..."), VantoDesigneeSchema::InsertReservedDesignees};
}

void TVantoDesigneeModule::ContactDeleting(TVantoConnection &connection, int contactID)
{
  // A contact that is not a designee passes with no rights check.
  if (!VantoDesigneeRules::IsDesignee(connection, contactID))
    return;
  VantoDesigneeRules::CheckDeletion(contactID);
  // Deleting by DesigneeID with the contact's ID works because CK_Designee_ContactID keeps
  // ContactID equal to DesigneeID. Zero rows deleted means the row vanished after IsDesignee saw
  // it, and that is treated as an error.
  if (connection.ExecuteCommand(QStringLiteral("DELETE FROM Designee WHERE DesigneeID = $1"), {contactID}) == 0)
    throw EKivError(KivFormat(QObject::tr("Could not delete this designee. (%d)"), {contactID}));
}
