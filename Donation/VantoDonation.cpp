/*
 * Runs the Donation module: it declares its screens and role rights, creates its database objects,
 * and while connected keeps approved and posted batches validated. Connect caches three settings,
 * revalidates, attaches four data-change notifiers, and registers the closing requirement and the
 * fiscal-period veto with the Accounting module. Disconnect undoes these steps. Settings or code
 * changes lead back to RevalidateBatches, which a flag keeps from running twice at once. The batch
 * operations check the session's screen right before doing any work.
 */
#include "Donation/VantoDonation.h"

#include "Accounting/VantoAccounting.h"
#include "Data/VantoConnection.h"
#include "Data/VantoTableIds.h"
#include "Donation/VantoDonationSchema.h"
#include "Donation/VantoDonationScreens.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/KivUserInterface.h"
#include "Shell/VantoSessionRights.h"

#include <QDate>
#include <QObject>

namespace {

// Whole-day numbers as the settings keep them: days since 30 December 1899.
int DayNumber(const QDate &date) { return int(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay()); }

} // namespace

// Example: 31 December 1899 is day 1 and 30 December 1899 is day 0.
TVantoDonationModule::TVantoDonationModule() : TVantoDeclaredModule(QStringLiteral("Donation"))
{
  fSettingsNotifier.SetChannel(TVantoConnection::PropertyChannel);
  fRcNotifier.SetChannel(tiRc);
  fCoaNotifier.SetChannel(tiCoa);
  fValidRcCoaNotifier.SetChannel(tiValidRcCoa);
  fSettingsNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { SettingsChanged(); };
  // Any change to RCs or COAs can affect batches, so both always revalidate.
  fRcNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { CodesChanged(false); };
  fCoaNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { CodesChanged(false); };
  // Valid-combination changes matter only while combinations are enforced, as CodesChanged checks.
  fValidRcCoaNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { CodesChanged(true); };
}

TVantoDonationModule::~TVantoDonationModule() = default;

TVantoModuleDeclaration TVantoDonationModule::Declare()
{
  TVantoModuleDeclaration d;
  d.Dependencies = {QStringLiteral("Contact"), QStringLiteral("Donor"), QStringLiteral("Designee"), QStringLiteral("Accounting")};
  d.ReportViews = {QStringLiteral("GiftDonationView")};

  const QString batches = QObject::tr("Donation Batches");
  const QString donations = QObject::tr("Donations");
  struct Screen {
    QLatin1StringView name;
    QString desc, category, hint;
    bool visible, menuItem;
    QStringList roles;
  };
  const QStringList accountant{QStringLiteral("accountant")};
  // Screens marked not visible are not offered as list screens. The test screen alone is a menu
  // item and only the supervisor role reaches it.
  const Screen screens[] = {
      {VantoDonationScreens::NewBatch, QObject::tr("New Batch"), batches, QString(), false, false, accountant},
      {VantoDonationScreens::NewCorrectionBatch, QObject::tr("New Correction Batch"), batches, QString(), false, false, accountant},
      {VantoDonationScreens::DeleteBatch, QObject::tr("Delete Batch"), batches, QString(), false, false, accountant},
      {VantoDonationScreens::EditBatch, QObject::tr("Unfinished Batches"), batches,
       QObject::tr("Open this screen to manage unfinished batches."), true, false, accountant},
      {VantoDonationScreens::ApproveBatch, QObject::tr("Approve Batches"), batches,
       QObject::tr("Open this screen to manage unapproved batches."), true, false, accountant},
      {VantoDonationScreens::FixErrorBatch, QObject::tr("Fix Error Batches"), batches,
       QObject::tr("Open this screen to fix batches with RC/COA errors."), true, false, accountant},
      {VantoDonationScreens::PostBatch, QObject::tr("Post Batches"), batches, QObject::tr("Open this screen to manage unposted batches."),
       true, false, accountant},
      {VantoDonationScreens::ConfirmBatch, QObject::tr("Confirm Batches"), batches,
       QObject::tr("Open this screen to manage unconfirmed batches."), true, false, accountant},
      {VantoDonationScreens::FindBatch,
       QObject::tr("Find Batches"),
       batches,
       QObject::tr("Open this screen to find a batches."),
       true,
       false,
       {QStringLiteral("accountant"), QStringLiteral("research")}},
      {VantoDonationScreens::DonationHistory, QObject::tr("Donation History"), donations,
       QObject::tr("Open this screen to view historical donations."), true, false, KnownRoles()},
      {VantoDonationScreens::UnreceiptedDonations, QObject::tr("Unreceipted Donations"), donations,
       QObject::tr("Open this screen to view unreceipted donations."), true, false, accountant},
      {VantoDonationScreens::UnresolvedDonations, QObject::tr("Unresolved Donations"), donations,
       QObject::tr("Open this screen to view unresolved donations."), true, false, accountant},
      {VantoDonationScreens::UnresolvedGifts, QObject::tr("Unresolved Gifts"), donations,
       QObject::tr("Open this screen to view unresolved gifts."), true, false, accountant},
      {VantoDonationScreens::StartDBForTesting,
       QObject::tr("Test --> Help Start DB"),
       QString(),
       QString(),
       true,
       true,
       {QStringLiteral("supervisor")}},
  };
  // Each screen is registered once, then linked to every role in its list.
  for (const Screen &screen : screens) {
    AddScreenInfo(d.Screens, screen.name, screen.desc, screen.category, screen.hint, screen.visible, screen.menuItem);
    for (const QString &role : screen.roles)
      AddRoleScreenInfo(d.RoleScreens, role, screen.name);
  }
  return d;
}

void TVantoDonationModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  // Only a database without the module's objects is structured; any other version stays.
  if (version != 0)
    return;
  const UpgradeWork createObjects = [](TVantoConnection &c, IKivFlashWindow *f) {
    if (f)
      f->SetText(QObject::tr("Structuring Donation Tables..."));
    VantoDonationSchema::CreateDonationModuleObjects(c);
  };
  // A single step, tagged ModuleVersion(0, 1), shows progress when a flash window is given and
  // creates the module's objects.
  RunUpgradeSteps(connection, version, flash, {{ModuleVersion(0, 1), createObjects}});
}

TVantoAccountingModule *TVantoDonationModule::AccountingModule()
{
  // Null when no registry exists or the Accounting dependency is not an accounting module.
  return Registry() ? dynamic_cast<TVantoAccountingModule *>(GetDependentModule(QStringLiteral("Accounting"))) : nullptr;
}

void TVantoDonationModule::Connect(TVantoConnection *connection)
{
  // The base call comes first; RevalidateBatches does nothing while Connection() is null.
  TVantoDeclaredModule::Connect(connection);
  // The cached values are what SettingsChanged compares against later.
  fFiscalPeriod = connection->GetIntProp(vpFiscalPeriod);
  fAllowsBackPost = connection->GetBoolProp(vpAccountingAllowsBackPost);
  fEnforceValidRcCoa = connection->GetBoolProp(vpEnforceValidRcCoa);
  RevalidateBatches();
  for (TKivDataChangeNotifier *notifier : {&fSettingsNotifier, &fRcNotifier, &fCoaNotifier, &fValidRcCoaNotifier})
    notifier->SetKivConnection(connection);
  if (TVantoAccountingModule *accounting = AccountingModule()) {
    accounting->AddFiscalPeriodNotifier(&fFiscalPeriodNotify);
    accounting->AddClosingRequirement(&fUnpostedBatches);
  }
}

void TVantoDonationModule::Disconnect()
{
  // Notifiers and Accounting registrations are dropped before the base disconnects, the reverse of
  // Connect.
  for (TKivDataChangeNotifier *notifier : {&fSettingsNotifier, &fRcNotifier, &fCoaNotifier, &fValidRcCoaNotifier})
    notifier->SetKivConnection(nullptr);
  if (TVantoAccountingModule *accounting = AccountingModule()) {
    accounting->RemoveFiscalPeriodNotifier(&fFiscalPeriodNotify);
    accounting->RemoveClosingRequirement(&fUnpostedBatches);
  }
  TVantoDeclaredModule::Disconnect();
}

void TVantoDonationModule::SettingsChanged()
{
  TVantoConnection *connection = Connection();
  if (!connection)
    return;
  const int fiscalPeriod = connection->GetIntProp(vpFiscalPeriod);
  const bool backPost = connection->GetBoolProp(vpAccountingAllowsBackPost);
  const bool enforce = connection->GetBoolProp(vpEnforceValidRcCoa);
  // Any property change fires this notifier, so batches are revalidated only when one of the three
  // settings really moved.
  if (fiscalPeriod == fFiscalPeriod && backPost == fAllowsBackPost && enforce == fEnforceValidRcCoa)
    return;
  fFiscalPeriod = fiscalPeriod;
  fAllowsBackPost = backPost;
  fEnforceValidRcCoa = enforce;
  RevalidateBatches();
}

void TVantoDonationModule::CodesChanged(bool validCombinations)
{
  // Revalidation needs a connection.
  if (Connection() && (!validCombinations || fEnforceValidRcCoa))
    RevalidateBatches();
}

// Without a callback every question counts as declined.
bool TVantoDonationModule::Confirm(const QString &question) { return fConfirm && fConfirm(question); }

void TVantoDonationModule::ApproveBatch(int batchID)
{
  CheckSessionScreen(VantoDonationScreens::ApproveBatch);
  // Approval can change what revalidation finds, so it runs right after.
  VantoBatches::ApproveBatch(*Connection(), batchID);
  RevalidateBatches();
}

void TVantoDonationModule::ConfirmBatch(int batchID, const QString &journalPostCode)
{
  CheckSessionScreen(VantoDonationScreens::ConfirmBatch);
  VantoBatches::ConfirmBatch(*Connection(), batchID, journalPostCode);
}

bool TVantoDonationModule::DeleteBatch(int batchID, const QString &typed)
{
  CheckSessionScreen(VantoDonationScreens::DeleteBatch);
  // The right is checked before the typed text, so a missing right fails even with a correct word.
  if (!VantoBatches::IsDeleteConfirmed(typed))
    return false;
  VantoBatches::DeleteBatch(*Connection(), batchID);
  return true;
}

VantoBatches::TRevalidation TVantoDonationModule::RevalidateBatches()
{
  // A call made while a revalidation is running returns an empty result instead of nesting.
  if (!Connection() || fRevalidating)
    return {};
  fRevalidating = true;
  try {
    VantoBatches::TRevalidation result = VantoBatches::RevalidateBatches(*Connection());
    fRevalidating = false;
    return result;
  } catch (...) {
    fRevalidating = false;
    throw;
  }
}

void TVantoDonationModule::CheckForcedReceipting()
{
  TVantoConnection &connection = *Connection();
  // With forced receipting off there is nothing to check.
  if (!connection.GetBoolProp(vpForcedReceipting))
    return;
  const int interval = connection.GetIntProp(vpForcedReceipting_Interval);
  if (interval >= 1)
    return;
  const int today = DayNumber(QDate::currentDate());
  int lastDate = connection.GetIntProp(vpForcedReceipting_LastDate);
  // A last date of 0 is replaced by today and stored.
  if (lastDate == 0) {
    lastDate = today;
    connection.SetIntProp(vpForcedReceipting_LastDate, today);
  }
  if (today < lastDate - interval)
    return;
  const int count = QueryOneValue(connection, QStringLiteral("SELECT COUNT(*) FROM UnreceiptedDonations")).toInt();
  if (count > 0) {
    // Any unreceipted donation blocks the caller: a message, the list screen, then an abort with
    // no error text.
    KivUi().ShowMessage(QString(), KivFormat(QObject::tr("Before you proceed you must print receipts for %d donations."), {count}));
    OpenScreen(VantoDonationScreens::UnreceiptedDonations);
    throw EKivAbort();
  }
  // Reached only with no unreceipted donations; today becomes the last check.
  connection.SetIntProp(vpForcedReceipting_LastDate, today);
}
