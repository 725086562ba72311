/*
 * Checks that WriteLogEntry stores rows in TblBkUp whose two checksums can be recomputed from the
 * row as the server kept it. StoredEntry reads one row by id and returns both its texts and its
 * stored CheckSum1 and CheckSum2. Each test then compares LogEntryCheckSums of the read-back row
 * with what was stored. User name and description are kept encrypted with the log key, and
 * changing severity, time or id alone makes the checksums disagree.
 */
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"
#include "Security/VantoCheckSums.h"
#include "Security/VantoCipher.h"
#include "Security/VantoLogWriter.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class LogWriter : public ::testing::Test
{
protected:
  // Each test gets its own database of the Modules schema, opened on connection here.
  void SetUp() override { db.Open(connection); }

  // The row of Id as stored, and whether its checksums verify.
  TLogEntryTexts StoredEntry(int id, TLogCheckSums &stored)
  {
    const PgResult row = connection.Execute(QStringLiteral("SELECT TblBkUpId, UserName, WhenLogged, Severity, Category, SubCategory,"
                                                           " Description, CheckSum1, CheckSum2 FROM TblBkUp WHERE TblBkUpId = $1"),
                                            {id});
    EXPECT_EQ(row.RowCount(), 1);
    // Field order follows the SELECT: id, user, time, severity, category, subcategory,
    // description.
    TLogEntryTexts entry{row.Value(0, 0).toInt(), row.Text(0, 1), row.Value(0, 2).toDateTime(), row.Value(0, 3).toInt(), row.Text(0, 4),
                         row.Text(0, 5),          row.Text(0, 6)};
    stored = {row.Value(0, 7).toInt(), row.Value(0, 8).toInt()};
    return entry;
  }

  int RowCount() { return QueryOptionalValue(connection, QStringLiteral("SELECT count(*) FROM TblBkUp"), -1).toInt(); }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
};

TEST_F(LogWriter, EntriesWrittenAroundNoonVerifyFromTheRowAsStored)
{
  // An odd day: a time just past noon that were kept with its milliseconds would round
  // up, the stored whole second rounds to the even day.
  const QDate oddDay(2026, 3, 4);
  // The day must have an odd number, so that a half day past it would round up to the next, even,
  // day.
  ASSERT_EQ(QDate(1899, 12, 30).daysTo(oddDay) % 2, 1);
  // The times are exact noon, noon plus 400 ms, just before noon, half past noon and midnight.
  for (const QTime time : {QTime(12, 0), QTime(12, 0, 0, 400), QTime(11, 59, 59, 999), QTime(12, 30), QTime(0, 0)}) {
    const int id = WriteLogEntry(connection, 10, QStringLiteral("SQL Server has been unlocked for the day."), QStringLiteral("Level"),
                                 QStringLiteral("Security"), QStringLiteral("O'Brien"), QDateTime(oddDay, time));
    TLogCheckSums stored;
    const TLogEntryTexts entry = StoredEntry(id, stored);
    // The server keeps whole seconds only, so 12:00:00.400 comes back as 12:00:00, and the
    // checksums verify against that value.
    EXPECT_EQ(entry.WhenLogged, QDateTime(oddDay, QTime(time.hour(), time.minute(), time.second())));
    EXPECT_EQ(LogEntryCheckSums(entry), stored) << time.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(Decrypt(entry.UserName, TVantoCipherKey::Log), "O'Brien");
    EXPECT_EQ(Decrypt(entry.Description, TVantoCipherKey::Log), "SQL Server has been unlocked for the day.");
  }
}

TEST_F(LogWriter, ChangedRowsNoLongerVerify)
{
  const int id = WriteLogEntry(connection, 1, QStringLiteral("Added Server Security Verification"), QStringLiteral("Level"),
                               QStringLiteral("Security"), QStringLiteral("alice"));
  // Each change touches one value that enters the checksums.
  for (const char *change : {"UPDATE TblBkUp SET Severity = 2", "UPDATE TblBkUp SET WhenLogged = WhenLogged - interval '1 day'",
                             "UPDATE TblBkUp SET TblBkUpId = TblBkUpId + 1"}) {
    db.Open(connection);
    PgTransaction undo(connection.Pg());
    connection.ExecuteCommand(QString::fromLatin1(change));
    TLogCheckSums stored;
    // The id is read afresh because the third change moves it.
    const PgResult ids = connection.Execute(QStringLiteral("SELECT TblBkUpId FROM TblBkUp"));
    const TLogEntryTexts entry = StoredEntry(ids.Value(0, 0).toInt(), stored);
    EXPECT_NE(LogEntryCheckSums(entry), stored) << change;
  }
  TLogCheckSums stored;
  // After the loop the row still verifies under its first id, so each change was undone.
  EXPECT_EQ(LogEntryCheckSums(StoredEntry(id, stored)), stored);
}

TEST_F(LogWriter, IdsStartAt1001AndAFailedEntryLeavesNoGap)
{
  const QDateTime when(QDate(2026, 1, 31), QTime(9, 15));
  EXPECT_EQ(
      WriteLogEntry(connection, 10, QStringLiteral("d"), QStringLiteral("Level"), QStringLiteral("Security"), QStringLiteral("u"), when),
      1001);
  // Sixteen characters of category take 64 of its 60 places: the server refuses the row.
  EXPECT_THROW(
      WriteLogEntry(connection, 1, QStringLiteral("d"), QStringLiteral("Level"), QStringLiteral("Sixteen chars..."), QStringLiteral("u")),
      EPgError);
  // A description of 513 characters is refused too.
  EXPECT_THROW(WriteLogEntry(connection, 1, QString(513, QLatin1Char('x')), QStringLiteral("Level"), QStringLiteral("Security"),
                             QStringLiteral("u")),
               EPgError);
  // The failed entries used up no id, so the next one gets 1002; 512 characters of description
  // still fit, and fifteen characters of category take exactly its 60 places.
  EXPECT_EQ(WriteLogEntry(connection, 1, QString(512, QLatin1Char('x')), QStringLiteral("Fifteen chars.."),
                          QStringLiteral("Fifteen chars.."), QStringLiteral("u")),
            1002);
  // Only the two accepted entries are stored.
  EXPECT_EQ(RowCount(), 2);
  // Severity 10 keeps an entry for 90 months; the end of a month stays the end of a month.
  EXPECT_EQ(QueryOptionalValue(connection, QStringLiteral("SELECT ExpDate FROM TblBkUp WHERE TblBkUpId = 1001"), QVariant()).toDateTime(),
            QDateTime(QDate(2033, 7, 31), QTime(9, 15)));
}

} // namespace
