// Posts an approved batch of 5,000 donations with 2 gifts each (1,000 donors, 200 designees
// whose schemes have 1 to 3 assessment rows; GENERAL, SUSPENSE and non-assessable gifts mixed
// in) and, as the baseline, COPYs the same JournalEntry and JournalEntryDetail rows into the
// same tables on the same server. Medians of 5 runs each, side by side.

#include "Data/VantoConnection.h"
#include "Donation/VantoPosting.h"
#include "KivVCL/KivQuery.h"
#include "bench/BenchModules.h"
#include "bench/BenchServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>

namespace {

// Builds a bench database with every module installed and a seeded approved batch. Then, for each
// of Runs rounds, it times GenerateJournal on the batch and, separately, a COPY of the journal
// rows that posting produced, resetting the batch after each. The rows and their counts are
// captured once, after the first posting, and reused for every COPY. Both timings are kept in
// microseconds and reduced to medians. BatchID must equal the 1001 written literally into the SQL
// below.
constexpr int BatchID = 1001;
constexpr int Runs = 5;

void Run(TVantoConnection &connection, const char *sql) { connection.ExecuteCommand(QString::fromLatin1(sql)); }

void SetUpData(TVantoConnection &connection)
{
  Run(connection, "INSERT INTO Currency (CurrencyID, Code, Description) VALUES (1, 'USD', 'Dollar')");
  // CR and RS become the clearing and suspense RCs below; R1 is the only general RC, the one
  // GENERAL gifts use.
  Run(connection, "INSERT INTO Rc (RcID, Code, Description, IsGeneral) VALUES (1, 'CR', 'Clearing', false), (2, 'RS', 'Suspense', false), "
                  "(3, 'R1', 'General', true)");
  Run(connection, "INSERT INTO Rc (RcID, Code, Description) SELECT 10 + n, 'A' || n, 'Assessment ' || n FROM generate_series(1, 6) n");
  Run(connection, "INSERT INTO Rc (RcID, Code, Description) SELECT 100 + n, 'D' || n, 'Designee ' || n FROM generate_series(1, 200) n");
  // C1 is the assessable gift COA that designees default to, C2 the non-assessable one, and AC the
  // assessment COA set below.
  Run(connection, "INSERT INTO Coa (CoaID, Code, Description, IsGeneral, IsDonation, IsAssessable) VALUES "
                  "(1, 'CC', 'Clearing', false, false, false), (2, 'CS', 'Suspense', false, false, false), "
                  "(3, 'C1', 'Gifts', true, true, true), (4, 'C2', 'Other gifts', true, true, false), "
                  "(5, 'AC', 'Assessments', false, false, false)");
  // Pairs every RC with every COA: with only the rows inserted here, 209 RCs times 5 COAs give
  // 1,045 rows, numbered by row_number.
  Run(connection, "INSERT INTO ValidRcCoa SELECT row_number() OVER (), Coa.Code, Rc.Code FROM Rc CROSS JOIN Coa");
  Run(connection, "INSERT INTO AssessmentScheme (AssessmentSchemeID, Code, Description) VALUES (1, 'ONE', 'One row'), "
                  "(2, 'TWO', 'Two rows'), (3, 'THREE', 'Three rows')");
  // Scheme ONE has one row, TWO two and THREE three; a PercentageTimes100 of 1000 is 10.00
  // percent.
  Run(connection, "INSERT INTO Assessment (AssessmentID, AssessmentSchemeID, RcCode, PercentageTimes100) VALUES "
                  "(1, 1, 'A1', 1000), (2, 2, 'A2', 500), (3, 2, 'A3', 750), (4, 3, 'A4', 333), (5, 3, 'A5', 250), (6, 3, 'A6', 100)");
  Run(connection, "INSERT INTO Contact (ContactID, GivenName, FamilyName, JournalName, FileAs, ShortName, Greeting, FullName, "
                  "HomeCountryID, BusinessCountryID, OtherCountryID) SELECT id, 'Ann', 'Name' || id, 'N' || id, 'Name' || id, "
                  "'Ann', 'Ann', 'Ann Name' || id, 840, 840, 840 FROM generate_series(10001, 11000) id "
                  "UNION ALL SELECT id, 'Bob', 'Staff' || id, 'S' || id, 'Staff' || id, 'Bob', 'Bob', 'Bob Staff' || id, 840, 840, "
                  "840 FROM generate_series(20001, 20200) id");
  Run(connection, "INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) SELECT id, id, id, id "
                  "FROM generate_series(10001, 11000) id");
  // Designee 20001 gets RC D1 and scheme 1 + 20001 % 3 = 1, 20002 gets scheme 2 and 20003 scheme
  // 3, cycling.
  Run(connection, "INSERT INTO Designee (DesigneeID, ActiveDesigneeID, ContactID, RcCode, DefaultDonationCoaCode, AssessmentSchemeID) "
                  "SELECT id, id, id, 'D' || (id - 20000), 'C1', 1 + id % 3 FROM generate_series(20001, 20200) id");
  // Status 3 is the one ResetBatch restores after each posting.
  Run(connection, "INSERT INTO Batch (BatchID, Description, BatchStatusID) VALUES (1001, 'Benchmark', 3)");
  // Donor 10001 + d % 1000 gives each of the 1,000 donors five donations; A is the sum of the two
  // gift amounts below, so d = 1 gives 1.37 + 1.91 = 3.28.
  Run(connection, "INSERT INTO Donation (DonationID, BatchID, EnteredDonorID, DonorID, PaymentTypeCode, ReceivedDate, TenderedAmount, "
                  "TenderedCurrencyCode, Amount, RootDonationID) SELECT d, 1001, 10001 + d % 1000, 10001 + d % 1000, 'CASH', "
                  "CURRENT_DATE, A, 'USD', A, d FROM generate_series(1, 5000) d, "
                  "LATERAL (SELECT ((d * 37) % 50000 + 100) / 100.0 + ((d * 91) % 30000 + 100) / 100.0 AS A) Amounts");
  // Gift k of donation d: a tenth to GENERAL, a tenth to SUSPENSE, the rest to the 200
  // designees; a seventh on the non-assessable COA.
  Run(connection, "INSERT INTO Gift (GiftID, DonationID, BatchID, DonorID, ReceivedDate, EnteredDesigneeID, DesigneeID, Memo, CoaCode, "
                  "RcCode, TenderedAmount, TenderedCurrencyCode, Amount, RootGiftID) SELECT d * 2 + k, d, 1001, 10001 + d % 1000, "
                  "CURRENT_DATE, Des, Des, CASE WHEN (d + k) % 10 < 2 AND d % 3 = 0 THEN 'Memo ' || d % 4 ELSE '' END, "
                  "CASE WHEN (d + k) % 7 = 0 THEN 'C2' ELSE 'C1' END, CASE WHEN Des > 4 THEN 'D' || (Des - 20000) ELSE 'R1' END, "
                  "A, 'USD', A, d * 2 + k FROM generate_series(1, 5000) d, generate_series(0, 1) k, "
                  "LATERAL (SELECT CASE (d + k) % 10 WHEN 0 THEN 3 WHEN 1 THEN 4 ELSE 20001 + (d * 7 + k) % 200 END AS Des, "
                  "CASE k WHEN 0 THEN ((d * 37) % 50000 + 100) / 100.0 ELSE ((d * 91) % 30000 + 100) / 100.0 END AS A) G");
  // One payment-type row and the batch amount carry the total of all donations.
  Run(connection, "INSERT INTO BatchPaymentType SELECT 1, 1001, 'CASH', SUM(Amount), 'USD', SUM(Amount) FROM Donation");
  Run(connection, "UPDATE Batch SET Amount = (SELECT SUM(Amount) FROM Donation) WHERE BatchID = 1001");
  connection.SetStrProp(vpBaseCurrency, QStringLiteral("USD"));
  connection.SetStrProp(vpClearingRc, QStringLiteral("CR"));
  connection.SetStrProp(vpClearingCoa, QStringLiteral("CC"));
  connection.SetStrProp(vpAssessmentCoa, QStringLiteral("AC"));
  connection.SetStrProp(vpSuspenseRc, QStringLiteral("RS"));
  connection.SetStrProp(vpSuspenseCoa, QStringLiteral("CS"));
  // Refreshes planner statistics after the bulk inserts, before anything is timed.
  Run(connection, "ANALYZE");
}

void ResetBatch(TVantoConnection &connection)
{
  // Details go before entries, since details carry their entry's JournalEntryID; the status goes
  // back to the value the batch was seeded with.
  Run(connection, "DELETE FROM JournalEntryDetail WHERE BatchID = 1001");
  Run(connection, "DELETE FROM JournalEntry WHERE BatchID = 1001");
  Run(connection, "UPDATE Batch SET BatchStatusID = 3 WHERE BatchID = 1001");
}

// The rows of a table's journal lines in COPY's text form (no value holds a tab or backslash).
QByteArray CopyText(TVantoConnection &connection, const char *columns, const char *table)
{
  // Joins each row's columns with tabs and its rows with newlines, ending in a newline, as one
  // text value that is read back and sent as UTF-8.
  return QueryOptionalValue(connection,
                            QStringLiteral("SELECT string_agg(concat_ws(E'\\t', %1), E'\\n') || E'\\n' FROM %2 WHERE BatchID = 1001")
                                .arg(QString::fromLatin1(columns), QString::fromLatin1(table)),
                            QString())
      .toString()
      .toUtf8();
}

void Copy(TVantoConnection &connection, const char *table, const char *columns, const QByteArray &rows)
{
  PGconn *pg = connection.Pg().Handle();
  // The result of the COPY FROM STDIN command is cleared at once. The rows then go in one block,
  // and results are read until libpq returns null, which it requires before the connection takes
  // another command. A failure is only printed.
  PQclear(PQexec(pg, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(QString::fromLatin1(table), QString::fromLatin1(columns)).toUtf8()));
  PQputCopyData(pg, rows.constData(), int(rows.size()));
  PQputCopyEnd(pg, nullptr);
  while (PGresult *result = PQgetResult(pg)) {
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
      std::fprintf(stderr, "COPY failed: %s\n", PQresultErrorMessage(result));
    PQclear(result);
  }
}

double Median(QList<qint64> values)
{
  std::sort(values.begin(), values.end());
  // Sorts a copy and takes the middle element: index 2 of 5 runs, and with an even count the upper
  // of the two middles.
  return double(values.at(values.size() / 2));
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  BenchServer bench;
  bench.Start();
  TVantoConnection connection;
  bench.CreateDatabase(connection, QStringLiteral("bench_posting"));
  InstallEveryModule(connection);
  SetUpData(connection);

  const char *entryColumns = "JournalEntryID, BatchID, Description, JournalEntryTypeID, RcCode, CoaCode, Debit, Credit";
  const char *detailColumns = "JournalEntryDetailID, JournalEntryID, GiftID, BatchID, Description, JournalEntryTypeID, RcCode, CoaCode, "
                              "Debit, Credit";
  QList<qint64> posting, copying;
  QByteArray entries, details;
  int entryCount = 0, detailCount = 0;
  QElapsedTimer timer;
  for (int run = 0; run < Runs; ++run) {
    timer.start();
    VantoPosting::GenerateJournal(connection, BatchID);
    posting << timer.nsecsElapsed() / 1000;
    // Captured once, so the first run's rows serve every COPY.
    if (run == 0) {
      entries = CopyText(connection, entryColumns, "JournalEntry");
      details = CopyText(connection, detailColumns, "JournalEntryDetail");
      entryCount = QueryOptionalValue(connection, QStringLiteral("SELECT COUNT(*) FROM JournalEntry"), 0).toInt();
      detailCount = QueryOptionalValue(connection, QStringLiteral("SELECT COUNT(*) FROM JournalEntryDetail"), 0).toInt();
    }
    // Clears the posted rows so that COPY inserts the same rows, IDs included, into tables that no
    // longer hold them.
    ResetBatch(connection);

    timer.start();
    Copy(connection, "JournalEntry", entryColumns, entries);
    Copy(connection, "JournalEntryDetail", detailColumns, details);
    copying << timer.nsecsElapsed() / 1000;
    // Clears the copied rows too, so the next run posts from the seeded state.
    ResetBatch(connection);
  }

  std::printf("Batch of 5000 donations x 2 gifts: %d journal entries, %d details\n", entryCount, detailCount);
  std::printf("  posting (median of %d):                 %8.1f ms\n", Runs, Median(posting) / 1000.0);
  std::printf("  COPY of the same rows (median of %d):   %8.1f ms\n", Runs, Median(copying) / 1000.0);
  // A floor of 1 µs keeps a COPY median of 0 from dividing by zero.
  std::printf("  posting / COPY:                         %8.2f\n", Median(posting) / std::max(1.0, Median(copying)));
  return 0;
}
