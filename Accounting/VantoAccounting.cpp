/*
 * Implements the Accounting module: it declares its screens and role rights, creates its tables on
 * upgrade, and keeps the open period, the fiscal period and a once-per-session temporarily opened
 * period. Other modules hand it closing requirements and fiscal-period notifiers by raw pointer.
 * It keeps them in lists and walks copies of those lists, so a callee may register or unregister
 * during a walk. Every period method reads the connection through SessionConnection, so Connect
 * must come first. Closing runs the requirements, changes the open period and then calls
 * OpenPeriodStarted to seed the fiscal period.
 */
#include "Accounting/VantoAccounting.h"

#include "Accounting/VantoAccountingSchema.h"
#include "Accounting/VantoAccountingScreens.h"
#include "Accounting/VantoPeriods.h"
#include "Accounting/VantoSetupConditions.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivUserInterface.h"
#include "Shell/VantoModuleRegistry.h"

#include <QObject>

TVantoAccountingModule::TVantoAccountingModule() : TVantoDeclaredModule(QStringLiteral("Accounting"))
{
  // The built-in no-future requirement is registered first, so CanClosePeriod and ClosePeriod test
  // it before any requirement added later by other modules.
  AddClosingRequirement(&fNoFutureRequirement);
  // The set-up conditions are owned here for the module's whole life, but they reach the registry
  // only between Connect and Disconnect.
  fSetupConditions.push_back(std::make_unique<TSetupWizardCondition_Currency>(*this));
  fSetupConditions.push_back(std::make_unique<TSetupWizardCondition_RcsAndCoas>(*this));
  fSetupConditions.push_back(std::make_unique<TSetupWizardCondition_AsmtScheme>(*this));
}

TVantoAccountingModule::~TVantoAccountingModule() = default;

TVantoModuleDeclaration TVantoAccountingModule::Declare()
{
  TVantoModuleDeclaration d;
  const QString category = QObject::tr("Accounting");
  struct Screen {
    QLatin1StringView name;
    QString desc, hint;
  };
  // Each of these five screens goes into the Accounting category and is granted to the accountant
  // role. The temp-open screen below gets no category or hint and is granted to the supervisor
  // role only.
  const Screen accountantScreens[] = {
      {VantoAccountingScreens::ManageRcCoas, QObject::tr("RCs and COAs"),
       QObject::tr("Open this screen to manage Chart of Accounts (COA) and Responsiblity Centers (RC).")},
      {VantoAccountingScreens::ManagePeriods, QObject::tr("Periods"), QObject::tr("Open this screen to manage the current open period.")},
      {VantoAccountingScreens::ManageAssessments, QObject::tr("Assessments"), QObject::tr("Open this screen to manage assessments.")},
      {VantoAccountingScreens::ManageCurrencies, QObject::tr("Currencies"), QObject::tr("Open this screen to manage currencies.")},
      {VantoAccountingScreens::ManagePaymentTypes, QObject::tr("Payment Types"), QObject::tr("Open this screen to manage payment types.")},
  };
  for (const Screen &screen : accountantScreens) {
    AddScreenInfo(d.Screens, screen.name, screen.desc, category, screen.hint, true, false);
    AddRoleScreenInfo(d.RoleScreens, QStringLiteral("accountant"), screen.name);
  }
  AddScreenInfo(d.Screens, VantoAccountingScreens::TempOpenPeriod, QObject::tr("Temp Open a Period"), QString(), QString(), false, false);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("supervisor"), VantoAccountingScreens::TempOpenPeriod);
  return d;
}

void TVantoAccountingModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  // Shows progress only when a flash window is given, then creates every Accounting table in one
  // step.
  const UpgradeWork createTables = [](TVantoConnection &c, IKivFlashWindow *f) {
    if (f)
      f->SetText(QObject::tr("Structuring Accounting Tables..."));
    VantoAccountingSchema::CreateAccountingTables(c);
  };
  // The first step reaches version 3; versions 3 and 4 advance without changes.
  RunUpgradeSteps(connection, version, flash, {{ModuleVersion(0, 1), createTables}});
}

void TVantoAccountingModule::Connect(TVantoConnection *connection)
{
  TVantoDeclaredModule::Connect(connection);
  // Resetting to 0 on each connection restarts the once-per-session rule of CheckTempOpenAllowed
  // at every login.
  fTempOpenPeriod = 0;
  if (Registry())
    for (const auto &condition : fSetupConditions)
      Registry()->AddSetupCondition(condition.get());
}

void TVantoAccountingModule::Disconnect()
{
  // Mirrors Connect, so the registry no longer holds pointers to these conditions once the module
  // is disconnected.
  if (Registry())
    for (const auto &condition : fSetupConditions)
      Registry()->RemoveSetupCondition(condition.get());
  TVantoDeclaredModule::Disconnect();
}

TVantoConnection &TVantoAccountingModule::SessionConnection() const
{
  // Every period method goes through here, so calling one before a connection is assigned fails
  // with this internal error instead of dereferencing null.
  Check(Connection() != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("Connection")));
  return *Connection();
}

void TVantoAccountingModule::AddClosingRequirement(TVANTOPeriodClosingRequirement *requirement)
{
  // Duplicates are ignored, so a requirement registered twice is still tested only once.
  if (!fClosingRequirements.contains(requirement))
    fClosingRequirements.append(requirement);
}

void TVantoAccountingModule::RemoveClosingRequirement(TVANTOPeriodClosingRequirement *requirement)
{
  fClosingRequirements.removeAll(requirement);
}

void TVantoAccountingModule::AddFiscalPeriodNotifier(TFiscalPeriodPreChangeNotifier *notifier)
{
  if (!fFiscalPeriodNotifiers.contains(notifier))
    fFiscalPeriodNotifiers.append(notifier);
}

void TVantoAccountingModule::RemoveFiscalPeriodNotifier(TFiscalPeriodPreChangeNotifier *notifier)
{
  fFiscalPeriodNotifiers.removeAll(notifier);
}

void TVantoAccountingModule::NotifyFiscalPeriodChange(int newFiscalPeriod)
{
  // A notifier may unregister another while it is told; work on a copy.
  const QList<TFiscalPeriodPreChangeNotifier *> notifiers = fFiscalPeriodNotifiers;
  // A notifier that throws stops the walk, so the notifiers registered before it never hear, and
  // MoveFiscalPeriod never stores the new value.
  for (auto it = notifiers.crbegin(); it != notifiers.crend(); ++it)
    (*it)->PreChange(newFiscalPeriod);
}

void TVantoAccountingModule::OpenPeriodStarted()
{
  TVantoConnection &connection = SessionConnection();
  const int openPeriod = connection.GetIntProp(vpVANTOOpenPeriod);
  // The fiscal period is only seeded while it is still 0. For example, open period 24 with a diff
  // of -6 gives fiscal period 18; a fiscal period that is already set is left alone.
  if (connection.GetIntProp(vpFiscalPeriod) == 0 && openPeriod != 0)
    connection.SetIntProp(vpFiscalPeriod, openPeriod + connection.GetIntProp(vpFiscalPeriodDiff));
}

bool TVantoAccountingModule::CanClosePeriod()
{
  if (SessionConnection().GetIntProp(vpVANTOOpenPeriod) == 0)
    return false;
  // The walk uses a copy so that a requirement which adds or removes requirements while it is
  // tested does not disturb the loop. The first unmet requirement ends the test.
  const QList<TVANTOPeriodClosingRequirement *> requirements = fClosingRequirements;
  for (TVANTOPeriodClosingRequirement *requirement : requirements)
    if (!requirement->IsSatisfied(false))
      return false;
  return true;
}

void TVantoAccountingModule::ClosePeriod(int openPeriod)
{
  // 0 means no open period was ever started; StartFirstPeriod is the only path away from 0.
  Check(openPeriod != 0, QStringLiteral("Internal Error: First open period not started. (ClosePeriod)"));
  const QList<TVANTOPeriodClosingRequirement *> requirements = fClosingRequirements;
  // Each requirement is asked with true here, unlike in CanClosePeriod, and its result is ignored,
  // so a requirement can only stop the close by throwing.
  for (TVANTOPeriodClosingRequirement *requirement : requirements)
    requirement->IsSatisfied(true);
  // The open period moves from OpenPeriod to the next one, for example from 24 to 25.
  VantoOpenPeriod::Change(SessionConnection(), openPeriod, openPeriod + 1);
  OpenPeriodStarted();
}

void TVantoAccountingModule::StartFirstPeriod(int period)
{
  // Only period numbers are compared: the period that contains today is allowed, and any later one
  // is refused.
  if (period > PeriodOfDate(QDate::currentDate()))
    throw EKivError(QObject::tr("The first open period can not be in the future."));
  // The old value is 0 because this path is only for a database that has no open period yet.
  VantoOpenPeriod::Change(SessionConnection(), 0, period);
  OpenPeriodStarted();
}

void TVantoAccountingModule::MoveFiscalPeriod(int delta)
{
  TVantoConnection &connection = SessionConnection();
  const int current = connection.GetIntProp(vpFiscalPeriod);
  // Example: a fiscal period of 18 with Delta -1 gives 17.
  const int next = current == 0 ? 0 : current + delta;
  // The notifiers are told before the new value is stored, so a notifier that throws leaves the
  // stored fiscal period unchanged.
  NotifyFiscalPeriodChange(next);
  connection.SetIntProp(vpFiscalPeriod, next);
}

void TVantoAccountingModule::CheckTempOpenAllowed()
{
  if (SessionConnection().GetIntProp(vpVANTOOpenPeriod) == 0)
    throw EKivError(QStringLiteral("Internal Error: First open period not started. (PromptToSelectTempVANTOOpenPeriod)"));
  // Any nonzero value blocks another choice, whether it is a chosen period or the used marker -1.
  if (fTempOpenPeriod != 0)
    throw EKivError(
        QObject::tr("You can only temp open once per session.  You must logout and then log back in to do temp open another period."));
}

void TVantoAccountingModule::SetTempOpenPeriod(int period)
{
  CheckTempOpenAllowed();
  // The closed periods run from 1 up to the open period minus one. With open period 24, period 23
  // is allowed, while 24 and 0 are refused.
  if (period <= 0 || period >= SessionConnection().GetIntProp(vpVANTOOpenPeriod))
    throw EKivError(QObject::tr("You can only pick closed periods."));
  fTempOpenPeriod = period;
}

void TVantoAccountingModule::PromptToSelectTempVANTOOpenPeriod()
{
  CheckTempOpenAllowed();
  Check(bool(PickPeriod), QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("PickPeriod")));
  // The picker starts at the latest closed period and is limited to it. If the user cancels,
  // nothing changes.
  const int latest = SessionConnection().GetIntProp(vpVANTOOpenPeriod) - 1;
  int chosen = latest;
  if (PickPeriod(latest, true, chosen))
    SetTempOpenPeriod(chosen);
}

void TVantoAccountingModule::UseTempOpenPeriod()
{
  // -1 keeps CheckTempOpenAllowed refusing for the rest of the session, so the temporarily opened
  // period can be used only once.
  fTempOpenPeriod = -1;
  SessionConnection().DataChanged(TVantoConnection::PropertyChannel, nullptr);
}
