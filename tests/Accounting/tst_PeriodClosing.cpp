/*
 * Tests the Accounting module's period handling: starting the first open period, closing
 * requirements, closing a period, moving the fiscal period past notifiers, temporary open periods,
 * setup conditions, and the model behind the periods window. The fixture connects a
 * TVantoAccountingModule to a fresh database before each test and disconnects it after. Periods
 * are ints from PeriodOfDate or PeriodIndex, kept in connection properties. The fakes append each
 * call to a shared log so tests can check the order in which the module asks them.
 */
#include "Accounting/VantoAccounting.h"
#include "Accounting/VantoPeriodDisplay.h"
#include "Accounting/VantoPeriods.h"
#include "KivVCL/KivError.h"
#include "Shell/VantoModuleRegistry.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/EnglishLocale.h"

#include <gtest/gtest.h>

namespace {

// A requirement whose answers the test sets, recording how it was asked.
class FakeRequirement : public TVANTOPeriodClosingRequirement
{
public:
  // Keeps a reference to the fixture's log, so it must not outlive the fixture; each IsSatisfied
  // call logs whether the module was testing or applying.
  explicit FakeRequirement(QString name, QStringList &log) : fName(std::move(name)), fLog(log) {}
  QString GetCaption() override { return fName; }
  bool IsSatisfied(bool applying) override
  {
    fLog << fName + (applying ? ":applying" : ":testing");
    // EKivAbort while applying lets a test abandon a closing partway.
    if (applying && AbandonWhenApplying)
      throw EKivAbort();
    return Satisfied;
  }
  void Execute() override { fLog << fName + ":execute"; }
  bool Satisfied = true;
  bool AbandonWhenApplying = false;

private:
  QString fName;
  QStringList &fLog;
};

class FakeNotifier : public TFiscalPeriodPreChangeNotifier
{
public:
  FakeNotifier(QString name, QStringList &log) : fName(std::move(name)), fLog(log) {}
  // Logs the period it is told about, then throws when Veto is set, which stops the move.
  void PreChange(int period) override
  {
    fLog << fName + ":" + QString::number(period);
    if (Veto)
      throw EKivError("vetoed by " + fName);
  }
  bool Veto = false;

private:
  QString fName;
  QStringList &fLog;
};

class PeriodClosing : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    module.Connect(&connection);
  }
  // Disconnecting ends the module's session; the temporary open period test relies on reconnecting
  // to reset it.
  void TearDown() override { module.Disconnect(); }

  int OpenPeriod() { return connection.GetIntProp(vpVANTOOpenPeriod); }
  int FiscalPeriod() { return connection.GetIntProp(vpFiscalPeriod); }

  // Taken once when the fixture is built, so every check in a test compares against the same
  // period.
  const int today = PeriodOfDate(QDate::currentDate());
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  TVantoAccountingModule module;
  QStringList log;
};

// A future period is refused and the open period stays 0. Starting at today - 2 with offset 3 sets
// the fiscal period to today - 2 + 3 = today + 1.
TEST_F(PeriodClosing, FirstPeriodStartsByHandNotInTheFuture)
{
  EXPECT_FALSE(module.CanClosePeriod());
  EXPECT_EQ(ErrorOf([&] { module.StartFirstPeriod(today + 1); }), "The first open period can not be in the future.");
  EXPECT_EQ(OpenPeriod(), 0);
  connection.SetIntProp(vpFiscalPeriodDiff, 3);
  module.StartFirstPeriod(today - 2);
  EXPECT_EQ(OpenPeriod(), today - 2);
  EXPECT_EQ(FiscalPeriod(), today + 1);
  // Started once: a second start from 0 finds it moved.
  EXPECT_THROW(module.StartFirstPeriod(today - 3), EKivError);
  EXPECT_EQ(OpenPeriod(), today - 2);
}

// Without added requirements the module has one of its own, so the current period cannot close,
// but today - 1 can.
TEST_F(PeriodClosing, TheCurrentMonthCannotCloseUntilItIsOver)
{
  connection.SetIntProp(vpVANTOOpenPeriod, today);
  ASSERT_EQ(module.ClosingRequirements().size(), 1);
  EXPECT_EQ(module.ClosingRequirements().first()->GetCaption(), "The period has no calendar days remaining.");
  EXPECT_FALSE(module.CanClosePeriod());
  connection.SetIntProp(vpVANTOOpenPeriod, today - 1);
  EXPECT_TRUE(module.CanClosePeriod());
}

// CanClosePeriod asks every requirement in testing mode and fails if any is unsatisfied.
// ClosePeriod asks them in applying mode, in the order added. An abort from one stops before the
// next is asked and before either period moves.
TEST_F(PeriodClosing, ClosingAsksEveryRequirementAndMayBeAbandoned)
{
  FakeRequirement receipts("receipts", log), batches("batches", log);
  module.AddClosingRequirement(&receipts);
  module.AddClosingRequirement(&batches);
  connection.SetIntProp(vpVANTOOpenPeriod, today - 3);

  batches.Satisfied = false;
  EXPECT_FALSE(module.CanClosePeriod());
  batches.Satisfied = true;
  EXPECT_TRUE(module.CanClosePeriod());
  log.clear();

  receipts.AbandonWhenApplying = true;
  EXPECT_THROW(module.ClosePeriod(today - 3), EKivAbort);
  EXPECT_EQ(OpenPeriod(), today - 3);
  EXPECT_EQ(FiscalPeriod(), 0);
  EXPECT_EQ(log, QStringList({"receipts:applying"}));

  receipts.AbandonWhenApplying = false;
  log.clear();
  module.ClosePeriod(today - 3);
  EXPECT_EQ(log, QStringList({"receipts:applying", "batches:applying"}));
  EXPECT_EQ(OpenPeriod(), today - 2);
  EXPECT_EQ(FiscalPeriod(), today - 2); // started by the first closing

  module.RemoveClosingRequirement(&receipts);
  module.RemoveClosingRequirement(&batches);
  // Removing both leaves only the module's own requirement.
  EXPECT_EQ(module.ClosingRequirements().size(), 1);
}

// ClosePeriod takes the period the caller read and refuses when the stored one differs, so two
// closings from the same read move the period only once.
TEST_F(PeriodClosing, TwoWorkstationsClosingTheSamePeriodMoveItOnce)
{
  connection.SetIntProp(vpVANTOOpenPeriod, today - 5);
  TVantoConnection otherConnection;
  db.Open(otherConnection);
  TVantoAccountingModule other;
  other.Connect(&otherConnection);
  // Both read the open period; the first closes it, the second finds it moved.
  const int readByFirst = OpenPeriod();
  const int readBySecond = otherConnection.GetIntProp(vpVANTOOpenPeriod);
  module.ClosePeriod(readByFirst);
  EXPECT_EQ(ErrorOf([&] { other.ClosePeriod(readBySecond); }),
            "Another user changed the open period meanwhile. Look at the periods again and retry.");
  EXPECT_EQ(OpenPeriod(), today - 4);
  other.Disconnect();
}

// MoveFiscalPeriod tells every notifier the new period, the most recently added first, before
// storing it. A veto from any of them leaves the period unchanged, and a fiscal period of 0 stays
// 0.
TEST_F(PeriodClosing, FiscalPeriodMovesWhenNoNotifierVetoes)
{
  FakeNotifier first("first", log), second("second", log);
  module.AddFiscalPeriodNotifier(&first);
  module.AddFiscalPeriodNotifier(&second);
  module.MoveFiscalPeriod(-1);
  EXPECT_EQ(FiscalPeriod(), 0); // 0 stays 0, notifiers are still asked
  EXPECT_EQ(log, QStringList({"second:0", "first:0"}));

  connection.SetIntProp(vpFiscalPeriod, 24080);
  log.clear();
  module.MoveFiscalPeriod(1);
  EXPECT_EQ(FiscalPeriod(), 24081);
  EXPECT_EQ(log, QStringList({"second:24081", "first:24081"}));

  first.Veto = true;
  log.clear();
  EXPECT_EQ(ErrorOf([&] { module.MoveFiscalPeriod(-1); }), "vetoed by first");
  EXPECT_EQ(FiscalPeriod(), 24081);
  EXPECT_EQ(log, QStringList({"second:24080", "first:24080"}));
  module.RemoveFiscalPeriodNotifier(&first);
  module.RemoveFiscalPeriodNotifier(&second);
}

// A temporary open period needs a started open period. The picker is limited to the period before
// the open one, and a choice that is not closed is refused without being kept. After one pick the
// session refuses more. UseTempOpenPeriod marks it spent as -1, after which setting it throws, and
// reconnecting resets it to 0.
TEST_F(PeriodClosing, ATemporaryOpenPeriodOncePerSession)
{
  EXPECT_EQ(ErrorOf([&] { module.SetTempOpenPeriod(today - 1); }),
            "Internal Error: First open period not started. (PromptToSelectTempVANTOOpenPeriod)");
  connection.SetIntProp(vpVANTOOpenPeriod, today);
  int offeredLatest = 0;
  // PickPeriod gets the initial period and whether the choice is limited, writes the chosen
  // period, and returns true to accept it.
  module.PickPeriod = [&](int initial, bool limit, int &chosen) {
    offeredLatest = limit ? initial : 0;
    chosen = today; // the open period itself is not closed
    return true;
  };
  EXPECT_EQ(ErrorOf([&] { module.PromptToSelectTempVANTOOpenPeriod(); }), "You can only pick closed periods.");
  EXPECT_EQ(offeredLatest, today - 1);
  EXPECT_EQ(module.TempOpenPeriod(), 0);
  module.PickPeriod = [&](int, bool, int &chosen) {
    chosen = today - 3;
    return true;
  };
  module.PromptToSelectTempVANTOOpenPeriod();
  EXPECT_EQ(module.TempOpenPeriod(), today - 3);
  EXPECT_EQ(ErrorOf([&] { module.PromptToSelectTempVANTOOpenPeriod(); }),
            "You can only temp open once per session.  You must logout and then log back in to do temp open another period.");
  module.UseTempOpenPeriod();
  EXPECT_EQ(module.TempOpenPeriod(), -1);
  EXPECT_THROW(module.SetTempOpenPeriod(today - 2), EKivError);
  // A new login starts a new session.
  module.Disconnect();
  module.Connect(&connection);
  EXPECT_EQ(module.TempOpenPeriod(), 0);
}

// The registry holds a module's setup conditions only while the module is connected: three when
// connected, none after disconnecting. "RCs and COAs" is satisfied only once both Rc and Coa have
// rows.
TEST_F(PeriodClosing, SetUpTasksFollowTheirTables)
{
  TVantoModuleRegistry registry;
  // The module's own conditions, reached through a connected module in a registry.
  TVantoAccountingModule registered;
  registry.RegisterModule(&registered);
  registered.Connect(&connection);
  ASSERT_EQ(registry.SetupConditionCount(), 3);
  QStringList captions;
  for (int i = 0; i < 3; ++i)
    captions << registry.GetSetupCondition(i)->GetCaption();
  EXPECT_EQ(captions, QStringList({"Currencies", "RCs and COAs", "Assessment Schemes"}));
  TSetupWizardCondition *rcsAndCoas = registry.GetSetupCondition(1);
  EXPECT_FALSE(rcsAndCoas->IsSatisfied());
  connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Admin')");
  EXPECT_FALSE(rcsAndCoas->IsSatisfied());
  connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description) VALUES (1, 'C1', 'Gifts')");
  EXPECT_TRUE(rcsAndCoas->IsSatisfied());
  registered.Disconnect();
  EXPECT_EQ(registry.SetupConditionCount(), 0);
}

} // namespace

namespace {

// With no open period the window offers only the manual start link, shows (None) throughout and
// keeps the close button off. Fiscal period 0 is shown as 0000-00.
TEST_F(PeriodClosing, TheWindowOffersOnlyTheManualStartWithoutAnOpenPeriod)
{
  const TVantoPeriodDisplay d = BuildPeriodDisplay(module, true, false, English);
  EXPECT_TRUE(d.ShowStartFirstLink);
  EXPECT_FALSE(d.ShowTempOpenLink);
  EXPECT_EQ(d.InfoText, "(The first batch will automatically start the first open period.)");
  EXPECT_EQ(d.OpenPeriodText, "(None)");
  EXPECT_EQ(d.FuturePeriodsText, "(None)");
  EXPECT_EQ(d.ClosePeriodCaption, "Close Period!  ((None))");
  EXPECT_FALSE(d.ClosePeriodEnabled);
  EXPECT_EQ(d.FiscalPeriodText, "0000-00");
}

// With November 2006 open and two future periods allowed, the future list names the next two
// months across the year end, and the fiscal period is shown as year-month.
TEST_F(PeriodClosing, TheWindowShowsTheOpenPeriodItsFutureAndItsRequirements)
{
  connection.SetIntProp(vpVANTOOpenPeriod, PeriodIndex(11, 2006));
  connection.SetIntProp(vpNumberFuturePeriodsAllowed, 2);
  connection.SetIntProp(vpFiscalPeriod, PeriodIndex(2, 2007));
  TVantoPeriodDisplay d = BuildPeriodDisplay(module, true, false, English);
  EXPECT_FALSE(d.ShowStartFirstLink);
  EXPECT_TRUE(d.ShowTempOpenLink);
  EXPECT_FALSE(d.ShowInfo);
  EXPECT_EQ(d.OpenPeriodText, "November 2006");
  EXPECT_EQ(d.FuturePeriodsText, "December 2006, January 2007");
  EXPECT_EQ(d.Requirements.size(), 1);
  EXPECT_TRUE(d.Requirements.first().Satisfied);
  EXPECT_EQ(d.ClosePeriodCaption, "Close Period!  (November 2006)");
  EXPECT_TRUE(d.ClosePeriodEnabled);
  EXPECT_EQ(d.FiscalPeriodText, "2007-02");
  // After one closing the button stays off; without the right there is no link.
  EXPECT_FALSE(BuildPeriodDisplay(module, false, true, English).ClosePeriodEnabled);
  EXPECT_FALSE(BuildPeriodDisplay(module, false, true, English).ShowTempOpenLink);

  // A temporary open period hides the link and shows the once-per-session note, which stays after
  // UseTempOpenPeriod clears the shown period.
  module.SetTempOpenPeriod(PeriodIndex(3, 2006));
  d = BuildPeriodDisplay(module, true, false, English);
  EXPECT_EQ(d.TempOpenPeriodText, "March 2006");
  EXPECT_FALSE(d.ShowTempOpenLink);
  EXPECT_EQ(d.InfoText, "(You can only temporarily open a period once per session.)");
  module.UseTempOpenPeriod();
  d = BuildPeriodDisplay(module, true, false, English);
  EXPECT_EQ(d.TempOpenPeriodText, "(None)");
  EXPECT_EQ(d.InfoText, "(You can only temporarily open a period once per session.)");

  // With no requirement left, the list still holds one "(None)" entry for display.
  module.RemoveClosingRequirement(module.ClosingRequirements().first());
  d = BuildPeriodDisplay(module, true, false, English);
  ASSERT_EQ(d.Requirements.size(), 1);
  EXPECT_EQ(d.Requirements.first().Caption, "(None)");
}

// When limited, PeriodPickerYears runs from 1981 to the limit's year, 26 years for 2006. Otherwise
// it runs 25 years past it, to 2031, giving 51 years. PeriodPickerAllows refuses periods after the
// limit only when limiting, and a limit of 0 ends the years at the current year.
TEST(PeriodPicker, ListsYearsAndLimitsTheChoice)
{
  const int june2006 = PeriodIndex(6, 2006);
  const QList<int> limited = PeriodPickerYears(june2006, true);
  EXPECT_EQ(limited.size(), 26);
  EXPECT_EQ(limited.first(), 1981);
  EXPECT_EQ(limited.last(), 2006);
  const QList<int> free = PeriodPickerYears(june2006, false);
  EXPECT_EQ(free.size(), 51);
  EXPECT_EQ(free.first(), 1981);
  EXPECT_EQ(free.last(), 2031);
  EXPECT_TRUE(PeriodPickerAllows(june2006, june2006, true));
  EXPECT_FALSE(PeriodPickerAllows(PeriodIndex(7, 2006), june2006, true)); // later month of the limit's year
  EXPECT_TRUE(PeriodPickerAllows(PeriodIndex(7, 2006), june2006, false));
  EXPECT_EQ(PeriodPickerYears(0, true).last(), QDate::currentDate().year());
}

} // namespace
