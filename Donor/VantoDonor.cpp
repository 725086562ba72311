#include "Donor/VantoDonor.h"

#include <QObject>

TVantoModuleDeclaration TVantoDonorModule::Declare()
{
  TVantoModuleDeclaration d;
  d.Dependencies = {QStringLiteral("Contact")};
  d.ReportViews = {QStringLiteral("DonorView")};
  AddScreenInfo(d.Screens, QStringLiteral("Donor.ManageDonors"), QObject::tr("Donors"), QString(), QString(), false, false);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("contact-data-entry"), QStringLiteral("Donor.ManageDonors"));
  return d;
}
