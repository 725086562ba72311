// What the audit form reads from the log and does to it, on real test databases.

#include "KivVCL/KivQuery.h"
#include "Security/VantoAuditLog.h"
#include "Security/VantoCipher.h"
#include "Security/VantoLogWriter.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Column of the tampered-with flag in each line LoadAuditLog returns, the eighth of the CSV
// header.
constexpr int TamperedCol = 7;

class AuditLog : public ::testing::Test
{
protected:
  void SetUp() override { db.Open(connection); }

  // Writes one entry with fixed texts and returns its id; a fresh log hands out 1001 first.
  int Write(const QDateTime &when = QDateTime(QDate(2026, 3, 10), QTime(8, 0)))
  {
    return WriteLogEntry(connection, 5, QStringLiteral("Described"), QStringLiteral("Level"), QStringLiteral("Security"),
                         QStringLiteral("someone"), when);
  }
  QStringList IdsAndDescriptions()
  {
    QStringList shown;
    for (const QStringList &line : LoadAuditLog(connection))
      shown << line.at(0) + QLatin1Char(' ') + line.at(6) + QLatin1Char(' ') + line.at(TamperedCol);
    return shown;
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
};

TEST_F(AuditLog, IdentifiersHandedOutWithoutARowShowAsMissingUpToTheSeed)
{
  EXPECT_TRUE(LoadAuditLog(connection).isEmpty());
  for (int i = 0; i < 4; ++i)
    Write();
  // Deleting 1003 and raising the seed to 1005 leaves two ids without rows, one inside the log and
  // one at its end; both show as MISSING and tampered with.
  connection.ExecuteCommand(QStringLiteral("DELETE FROM TblBkUp WHERE TblBkUpId = 1003"));
  connection.SetIntProp(vpTblBkUpIDSeed, 1005);
  EXPECT_EQ(IdsAndDescriptions(),
            QStringList({"1001 Described No", "1002 Described No", "1003 MISSING Yes", "1004 Described No", "1005 MISSING Yes"}));
  const QList<QStringList> lines = LoadAuditLog(connection);
  // The logging time is taken from the line itself rather than pinned.
  EXPECT_EQ(lines.at(0).mid(1, 6), QStringList({"someone", lines.at(0).at(2), "5", "Security", "Level", "Described"}));
  EXPECT_EQ(lines.at(2), QStringList({"1003", "--", "--", "--", "--", "--", "MISSING", "Yes", "--"}));

  const QStringList csv = AuditLogCsvLines(lines);
  // One header line plus one per log line: 1 + 5.
  ASSERT_EQ(csv.size(), 6);
  EXPECT_EQ(csv.first(), "\"ID\",\"Username\",\"When Logged\",\"Severity\",\"Category\",\"Sub-Category\",\"Description\","
                         "\"Tampered With\",\"Exp. Date\"");
}

TEST_F(AuditLog, AChangedRowShowsAsTamperedWithUnlessOnlyItsExpiryOrTheTimeOfItsDayChanged)
{
  struct Case {
    const char *Change; // $1 is the entry's id
    bool Tampered;
  };
  // The text columns are written encrypted with the log key, so the replacement value is encrypted
  // the same way.
  const QString otherText = Encrypt(QStringLiteral("other"), TVantoCipherKey::Log);
  // Shifting the time by one hour keeps the same day and changing the expiry is not flagged; a
  // two-day shift is.
  const Case cases[] = {
      {"UPDATE TblBkUp SET UserName = $2 WHERE TblBkUpId = $1", true},
      {"UPDATE TblBkUp SET Severity = 1 WHERE TblBkUpId = $1", true},
      {"UPDATE TblBkUp SET Category = $2 WHERE TblBkUpId = $1", true},
      {"UPDATE TblBkUp SET SubCategory = $2 WHERE TblBkUpId = $1", true},
      {"UPDATE TblBkUp SET Description = $2 WHERE TblBkUpId = $1", true},
      {"UPDATE TblBkUp SET WhenLogged = WhenLogged + interval '2 days' WHERE TblBkUpId = $1", true},
      {"UPDATE TblBkUp SET WhenLogged = WhenLogged + interval '1 hour' WHERE TblBkUpId = $1", false},
      {"UPDATE TblBkUp SET ExpDate = ExpDate + interval '1 year' WHERE TblBkUpId = $1", false},
  };
  for (const Case &c : cases) {
    // Each case writes a fresh entry and checks only the last line, so entries changed in earlier
    // cases do not matter.
    const int id = Write();
    const QString change = QString::fromLatin1(c.Change);
    if (change.contains(QLatin1String("$2")))
      connection.ExecuteCommand(change, {id, otherText});
    else
      connection.ExecuteCommand(change, {id});
    const QList<QStringList> lines = LoadAuditLog(connection);
    EXPECT_EQ(lines.last().at(TamperedCol), c.Tampered ? "Yes" : "No") << c.Change;
  }
}

TEST_F(AuditLog, DeletingTheLogStartsItAgainAt1001WithoutMissingRows)
{
  Write();
  Write();
  // Deleting also resets the ids, so the next entry is 1001 and no ids show as missing.
  DeleteAuditLog(connection);
  EXPECT_TRUE(LoadAuditLog(connection).isEmpty());
  EXPECT_EQ(Write(), 1001);
  EXPECT_EQ(IdsAndDescriptions(), QStringList{"1001 Described No"});
}

} // namespace
