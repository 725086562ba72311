#include "Donor/VantoDonor.h"

#include "Data/VantoConnection.h"
#include "Donor/VantoDonorSchema.h"
#include "Donor/VantoDonorScreens.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/KivUserInterface.h"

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

void TVantoDonorModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  const UpgradeWork createObjects = [](TVantoConnection &c, IKivFlashWindow *f) {
    if (f)
      f->SetText(QObject::tr("Structuring Donor Table..."));
    VantoDonorSchema::CreateDonorObjects(c);
    if (f)
      f->SetText(QObject::tr("Adding Anonymous/Unknown Donor..."));
    VantoDonorSchema::InsertReservedDonors(c);
  };
  RunUpgradeSteps(connection, version, flash, {{ModuleVersion(0, 1), createObjects}});
}

void TVantoDonorModule::Connect(TVantoConnection *connection)
{
  TVantoDeclaredModule::Connect(connection);
  fContactDeletes.Listen(*this, this);
}

void TVantoDonorModule::Disconnect()
{
  fContactDeletes.Stop();
  TVantoDeclaredModule::Disconnect();
}

TVantoDonorActions TVantoDonorModule::Actions()
{
  Check(Connection() != nullptr, QStringLiteral("Internal Error: The Donor module is not connected."));
  return TVantoDonorActions(*Connection(), fScreenAllowed, fPrompt);
}

void TVantoDonorModule::ContactDeleting(TVantoConnection &connection, int contactID)
{
  TVantoDonorActions actions(connection, fScreenAllowed, fPrompt);
  if (!actions.IsDonor(contactID))
    return;
  if (!ScreenAllowed(VantoDonorScreens::ManageDonors))
    throw EKivError(QStringLiteral("Internal Error: Insufficient priveleges to delete a donor."));
  if (TVantoDonorActions::IsReserved(contactID)) {
    const QString fileAs = QueryOptionalValue(connection, QStringLiteral("SELECT FileAs FROM Contact WHERE ContactID = $1"), QString(),
                                              {contactID})
                               .toString();
    throw EKivError(KivFormat(QObject::tr("You can not delete: %s.  This is record is reserved for special use."), {fileAs}));
  }
  if (connection.ExecuteCommand(QStringLiteral("DELETE FROM Donor WHERE DonorID = $1"), {contactID}) == 0)
    throw EKivError(KivFormat(QObject::tr("Could not delete this donor. (%d)"), {contactID}));
}
