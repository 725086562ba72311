/*
 * Tests the property link used by TVantoConnection. Named properties are stored as text rows in
 * the Property table and read back as integer, string or boolean values, with defaults when no row
 * exists. A value equal to its default is stored as DefaultMarker. Each real change is announced
 * on the property channel. Per-property locks, counted, keep the cached value while other
 * connections write. Calls fail with internal errors when no connection is assigned or it is not
 * open. ChannelListener counts the announcements, and Stored reads the raw PropValue through a
 * bound parameter.
 */
#include "KivVCL/KivQuery.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

// Counts the change events that a notifier on the property channel hears.
struct ChannelListener {
  explicit ChannelListener(TKivLinkedAdoConnection &connection)
  {
    notifier.SetChannel(TVantoConnection::PropertyChannel);
    notifier.SetKivConnection(&connection);
    // The callback holds this, so the events are counted into this listener.
    notifier.OnDataChange = [this](TKivDataChangeNotifier *) { ++events; };
  }
  TKivDataChangeNotifier notifier;
  int events = 0;
};

class Properties : public ::testing::Test
{
protected:
  void SetUp() override { db.Open(connection); }

  // An empty result falls back to 0.
  int RowCount() { return QueryOptionalValue(connection, QStringLiteral("SELECT count(*) FROM Property"), 0).toInt(); }
  QVariant Stored(const QString &name)
  {
    return QueryOptionalValue(connection, QStringLiteral("SELECT PropValue FROM Property WHERE PropName = $1"), QVariant(), {name});
  }

  TestDatabase db{TestSchema::Properties};
  TVantoConnection connection;
};

TEST_F(Properties, DefaultsApplyWithoutRows)
{
  EXPECT_EQ(connection.GetIntProp(vpPasswordExpirationDays), 30);
  EXPECT_EQ(connection.GetStrProp(vpNameEntryOrder), "1, 2, 3, 4, 5");
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "");
  EXPECT_TRUE(connection.GetBoolProp(vpEnforceValidRcCoa));
  EXPECT_FALSE(connection.GetBoolProp(vpPostInDetail));
  // Reading defaults creates no rows.
  EXPECT_EQ(RowCount(), 0);
}

TEST_F(Properties, StoredNamesDropThePrefix)
{
  // Stored names are the identifiers without their "vp" prefix.
  EXPECT_EQ(connection.Props().PropName(vpManageUserScreenShown), "ManageUserScreenShown");
  EXPECT_EQ(connection.Props().PropName(vpForcedReceipting_LastPeriod), "ForcedReceipting_LastPeriod");
}

TEST_F(Properties, WritesStoreValuesAndTheDefaultMarker)
{
  ChannelListener first(connection), second(connection);

  connection.SetIntProp(vpPasswordExpirationDays, 45);
  EXPECT_EQ(Stored("PasswordExpirationDays"), "45");
  EXPECT_EQ(connection.GetIntProp(vpPasswordExpirationDays), 45);

  connection.SetIntProp(vpPasswordExpirationDays, 30);
  // Setting the default again keeps the row but stores DefaultMarker in it.
  EXPECT_EQ(Stored("PasswordExpirationDays"), TDbPropLink::DefaultMarker);
  EXPECT_EQ(connection.GetIntProp(vpPasswordExpirationDays), 30);

  // Unchanged values write nothing and report nothing.
  connection.SetIntProp(vpPasswordExpirationDays, 30);
  connection.SetStrProp(vpLastAudOrg, QString());
  // Only the PasswordExpirationDays row exists; the unchanged writes added none.
  EXPECT_EQ(RowCount(), 1);

  // Each of the two real changes, to 45 and back to 30, reached both listeners.
  EXPECT_EQ(first.events, 2);
  EXPECT_EQ(second.events, 2);
}

TEST_F(Properties, QuotesAndNamesInAnyLetterCaseAreTakenLiterally)
{
  connection.SetStrProp(vpLastAudOrg, QStringLiteral("O'Brien; DROP TABLE Property"));
  EXPECT_EQ(connection.GetStrProp(vpLastAudOrg), "O'Brien; DROP TABLE Property");
  // The lookup by name ignores letter case.
  EXPECT_EQ(connection.Props().GetStrPropByName(QStringLiteral("lastaudorg"), QString(), true), "O'Brien; DROP TABLE Property");
}

TEST_F(Properties, WriteWithoutMarkerStoresTheDefaultText)
{
  connection.SetIntProp(vpPasswordExpirationDays, 45);
  // The false argument stores the default text itself instead of the marker.
  connection.SetStrProp(vpPasswordExpirationDays, QStringLiteral("30"), false);
  EXPECT_EQ(Stored("PasswordExpirationDays"), "30");
}

TEST_F(Properties, LockedValueIgnoresOtherWorkstationsUntilTheLastUnlock)
{
  TVantoConnection other;
  db.Open(other);
  connection.SetStrProp(vpBaseCurrency, QStringLiteral("USD"));

  connection.LockProp(vpBaseCurrency);
  // Locks are counted: two locks need two unlocks before other workstations' writes are seen.
  connection.LockProp(vpBaseCurrency);
  other.SetStrProp(vpBaseCurrency, QStringLiteral("EUR"));
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "USD");
  connection.UnlockProp(vpBaseCurrency);
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "USD");
  connection.UnlockProp(vpBaseCurrency);
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "EUR");
  // Unlocking below zero changes nothing.
  connection.UnlockProp(vpBaseCurrency);  // an extra unlock is harmless
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "EUR");
}

TEST_F(Properties, OwnWriteWhileLockedReplacesTheCachedValue)
{
  connection.LockProp(vpBaseCurrency);
  // A write from the locking connection updates both the cached value and the stored row.
  connection.SetStrProp(vpBaseCurrency, QStringLiteral("CHF"));
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "CHF");
  EXPECT_EQ(Stored("BaseCurrency"), "CHF");
  connection.UnlockProp(vpBaseCurrency);
}

TEST_F(Properties, DatabaseGuidIsCreatedOnceAndKept)
{
  const QString guid = connection.DatabaseGUID();
  // The GUID has upper-case hex digits in braces and is the same on every call.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(guid).hasMatch()) << guid.toStdString();
  EXPECT_EQ(connection.DatabaseGUID(), guid);
  TVantoConnection other;
  db.Open(other);
  // A second connection reads the same stored GUID, so it is created once per database.
  EXPECT_EQ(other.DatabaseGUID(), guid);
}

TEST_F(Properties, IntegerPropertyHoldingTextFails)
{
  connection.SetStrProp(vpFiscalPeriod, QStringLiteral("soon"));
  // Reading an integer from text that is not a number raises this error.
  EXPECT_EQ(ErrorOf([&] { connection.GetIntProp(vpFiscalPeriod); }), "'soon' is not a valid integer value");
}

TEST(PropertiesWithoutConnection, FailWithInternalErrors)
{
  TDbPropLink unbound;
  // Init is given a null connection, so calls fail with "not assigned".
  unbound.Init(nullptr, 1, {QStringLiteral("0")}, {QStringLiteral("vpX")}, 2);
  // This connection is never opened, so calls fail with "not active".
  TVantoConnection closed;
  struct Case {
    std::function<void()> call;
    const char *message;
  };
  const Case cases[] = {
      {[&] { unbound.GetStr(0); }, "Internal Error: GetStrPropByName.Connection not assigned."},
      {[&] { unbound.SetStr(0, QStringLiteral("1")); }, "Internal Error: SetStrPropByName.Connection not assigned."},
      {[&] { closed.GetStrProp(vpLockServer); }, "Internal Error: GetStrPropByName.Connection not active."},
      {[&] { closed.SetStrProp(vpLockServer, QStringLiteral("1")); }, "Internal Error: SetStrPropByName.Connection not active."},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ErrorOf(c.call), c.message);
}

} // namespace
