/*
 * Declares the Donor module to the shell and takes part in contact deletion. Declare lists the
 * Contact dependency, the DonorView report view, the ManageDonors screen and the role that gets
 * that screen. SchemaStep pairs the creation of the table with the insert of the reserved donors.
 * Actions builds a donor action object on the session connection with the module's prompt, and
 * ContactDeleting removes the donor row of a contact being deleted.
 */
#include "Donor/VantoDonor.h"

#include "Data/VantoConnection.h"
#include "Donor/VantoDonorSchema.h"
#include "Donor/VantoDonorScreens.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "Shell/VantoSessionRights.h"

#include <QObject>

TVantoModuleDeclaration TVantoDonorModule::Declare()
{
  TVantoModuleDeclaration d;
  d.Dependencies = {QStringLiteral("Contact")};
  d.ReportViews = {QStringLiteral("DonorView")};
  AddScreenInfo(d.Screens, VantoDonorScreens::ManageDonors, QObject::tr("Donors"), QString(), QString(), false, false);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("contact-data-entry"), VantoDonorScreens::ManageDonors);
  return d;
}

TVantoContactRowsModule::TSchemaStep TVantoDonorModule::SchemaStep()
{
  return {QObject::tr("Structuring Donor Table..."), VantoDonorSchema::CreateDonorObjects, QObject::tr("Adding Anonymous/Unknown Donor..."),
          VantoDonorSchema::InsertReservedDonors};
}

TVantoDonorActions TVantoDonorModule::Actions()
{
  Check(Connection() != nullptr, QStringLiteral("Internal Error: The Donor module is not connected."));
  return TVantoDonorActions(*Connection(), fPrompt);
}

void TVantoDonorModule::ContactDeleting(TVantoConnection &connection, int contactID)
{
  TVantoDonorActions actions(connection, fPrompt);
  // A contact that is not a donor needs neither the right nor a delete, so it passes through.
  if (!actions.IsDonor(contactID))
    return;
  if (!SessionAllowsScreen(VantoDonorScreens::ManageDonors))
    throw EKivError(QStringLiteral("Internal Error: Insufficient priveleges to delete a donor."));
  // A reserved donor is refused by name; the name is read from Contact, with an empty text when no
  // row matches.
  if (TVantoDonorActions::IsReserved(contactID)) {
    const QString fileAs = QueryOptionalValue(connection, QStringLiteral("SELECT FileAs FROM Contact WHERE ContactID = $1"), QString(),
                                              {contactID})
                               .toString();
    throw EKivError(KivFormat(QObject::tr("You can not delete: %s.  This is record is reserved for special use."), {fileAs}));
  }
  // A delete that touches no row is reported with the contact's ID.
  if (connection.ExecuteCommand(QStringLiteral("DELETE FROM Donor WHERE DonorID = $1"), {contactID}) == 0)
    throw EKivError(KivFormat(QObject::tr("Could not delete this donor. (%d)"), {contactID}));
}
