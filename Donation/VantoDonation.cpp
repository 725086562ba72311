#include "Donation/VantoDonation.h"

#include <QObject>

TVantoModuleDeclaration TVantoDonationModule::Declare()
{
  TVantoModuleDeclaration d;
  d.Dependencies = {QStringLiteral("Contact"), QStringLiteral("Donor"), QStringLiteral("Designee"), QStringLiteral("Accounting")};
  d.ReportViews = {QStringLiteral("GiftDonationView")};

  const QString batches = QObject::tr("Donation Batches");
  const QString donations = QObject::tr("Donations");
  struct Screen {
    const char *name;
    QString desc, category, hint;
    bool visible, menuItem;
    QStringList roles;
  };
  const QStringList accountant{QStringLiteral("accountant")};
  const Screen screens[] = {
      {"Donation.NewBatch", QObject::tr("New Batch"), batches, QString(), false, false, accountant},
      {"Donation.NewCorrectionBatch", QObject::tr("New Correction Batch"), batches, QString(), false, false, accountant},
      {"Donation.DeleteBatch", QObject::tr("Delete Batch"), batches, QString(), false, false, accountant},
      {"Donation.1.EditBatch", QObject::tr("Unfinished Batches"), batches, QObject::tr("Open this screen to manage unfinished batches."),
       true, false, accountant},
      {"Donation.2.ApproveBatch", QObject::tr("Approve Batches"), batches, QObject::tr("Open this screen to manage unapproved batches."),
       true, false, accountant},
      {"Donation.3.FixErrorBatch", QObject::tr("Fix Error Batches"), batches,
       QObject::tr("Open this screen to fix batches with RC/COA errors."), true, false, accountant},
      {"Donation.4.PostBatch", QObject::tr("Post Batches"), batches, QObject::tr("Open this screen to manage unposted batches."), true,
       false, accountant},
      {"Donation.5.ConfirmBatch", QObject::tr("Confirm Batches"), batches, QObject::tr("Open this screen to manage unconfirmed batches."),
       true, false, accountant},
      {"Donation.6.FindBatch", QObject::tr("Find Batches"), batches, QObject::tr("Open this screen to find a batches."), true, false,
       {QStringLiteral("accountant"), QStringLiteral("research")}},
      {"Donation.DonationHistory", QObject::tr("Donation History"), donations,
       QObject::tr("Open this screen to view historical donations."), true, false, KnownRoles()},
      {"Donation.UnreceiptedDonations", QObject::tr("Unreceipted Donations"), donations,
       QObject::tr("Open this screen to view unreceipted donations."), true, false, accountant},
      {"Donation.UnresolvedDonations", QObject::tr("Unresolved Donations"), donations,
       QObject::tr("Open this screen to view unresolved donations."), true, false, accountant},
      {"Donation.UnresolvedGifts", QObject::tr("Unresolved Gifts"), donations, QObject::tr("Open this screen to view unresolved gifts."),
       true, false, accountant},
      {"Donation.StartDBForTesting", QObject::tr("Test --> Help Start DB"), QString(), QString(), true, true,
       {QStringLiteral("supervisor")}},
  };
  for (const Screen &screen : screens) {
    const QString name = QString::fromLatin1(screen.name);
    AddScreenInfo(d.Screens, name, screen.desc, screen.category, screen.hint, screen.visible, screen.menuItem);
    for (const QString &role : screen.roles)
      AddRoleScreenInfo(d.RoleScreens, role, name);
  }
  return d;
}
