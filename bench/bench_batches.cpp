// Creates a batch of 10,000 donations of 1 to 5 gifts each through the model's save path (one
// transaction per donation, as the entry grid saves), then runs the balance checks on it.
// Beside them, the same donations saved a hundred per transaction (the cost of the commits,
// which the server flushes to disk), and as a baseline the same rows copied by one INSERT per
// table.

#include "Data/VantoConnection.h"
#include "Donation/VantoBatchHeader.h"
#include "Donation/VantoBatchOperations.h"
#include "Donation/VantoDonationSave.h"
#include "Donation/VantoTable_Batch.h"
#include "KivVCL/KivQuery.h"
#include "bench/BenchModules.h"
#include "bench/BenchServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

// The size of the batch: the number of donations made, printed, and used to work out the saving
// rate.
constexpr int DonationCount = 10000;

// The generator is seeded with a fixed 42, so every run saves the same donations, and their
// amounts and gift counts can be compared from run to run. Every donation goes to donor 1 and
// every gift to designee 3, under R1 and C1, the codes main inserts beforehand. With i % 3 == 0
// choosing CHECK, 3,334 of the 10,000 donations are checks and 6,666 are cash.
QList<TDonationEntry> MakeDonations()
{
  std::mt19937 random(42);
  std::uniform_int_distribution<int> giftCount(1, 5), cents(100, 50000);
  QList<TDonationEntry> donations;
  for (int i = 0; i < DonationCount; ++i) {
    TDonationEntry d;
    d.EnteredDonorID = d.DonorID = 1;
    d.EnteredDonorName = d.DonorName = QStringLiteral("ANONYMOUS");
    d.PaymentTypeCode = i % 3 == 0 ? QStringLiteral("CHECK") : QStringLiteral("CASH");
    d.TenderedCurrencyCode = QStringLiteral("USD");
    d.ReceivedDate = QDate::currentDate();
    const int gifts = giftCount(random);
    for (int g = 0; g < gifts; ++g) {
      TGiftEntry gift;
      gift.EnteredDesigneeID = gift.DesigneeID = 3;
      gift.RcCode = QStringLiteral("R1");
      gift.CoaCode = QStringLiteral("C1");
      gift.TenderedAmount = gift.Amount = TMoney::FromRaw(qint64(cents(random)) * 100);
      // The donation's tendered amount grows by each gift, and Amount is set to it each time, so
      // after the loop both equal the sum of the gifts.
      d.TenderedAmount = d.TenderedAmount + gift.TenderedAmount;
      d.Amount = d.TenderedAmount;
      d.Gifts << gift;
    }
    donations << d;
  }
  return donations;
}

// Totals the donations by payment type and posts one header row per type with that total, so the
// header matches the donations saved into the batch afterwards. Returns the new batch's ID.
int CreateBatch(TVantoConnection &connection, const QList<TDonationEntry> &donations)
{
  TMoney cash, check;
  for (const TDonationEntry &d : donations)
    (d.PaymentTypeCode == QLatin1String("CASH") ? cash : check) = (d.PaymentTypeCode == QLatin1String("CASH") ? cash : check) + d.Amount;
  TBatchPmtHeader header;
  header.SetConnection(&connection);
  header.Open();
  // Both rows are posted even when a total is zero.
  for (const auto &[type, total] : {std::pair{QStringLiteral("CASH"), cash}, std::pair{QStringLiteral("CHECK"), check}}) {
    header.Append();
    header.FieldByName(QStringLiteral("PaymentTypeCode")).SetValue(type);
    header.FieldByName(QStringLiteral("TenderedAmount")).SetValue(total.ToText());
    header.Post();
  }
  return VantoBatches::CreateBatch(connection, {QStringLiteral("Benchmark"), QDate::currentDate()}, header);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  BenchServer bench;
  bench.Start();
  TVantoConnection connection;
  bench.CreateDatabase(connection, QStringLiteral("bench_batches"));
  InstallEveryModule(connection);
  // These rows are what the donations refer to: currency USD, RC R1 and COA C1, the valid R1/C1
  // pair, and USD as the base currency.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Currency (CurrencyID, Code, Description) VALUES (1, 'USD', 'Dollar')"));
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Rc (RcID, Code, Description, IsGeneral) VALUES (1, 'R1', 'General', true)"));
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Coa (CoaID, Code, Description, IsGeneral) VALUES (1, 'C1', 'Gifts', true)"));
  connection.ExecuteCommand(QStringLiteral("INSERT INTO ValidRcCoa VALUES (1, 'C1', 'R1')"));
  connection.SetStrProp(vpBaseCurrency, QStringLiteral("USD"));

  const QList<TDonationEntry> donations = MakeDonations();
  int gifts = 0;
  for (const TDonationEntry &d : donations)
    gifts += int(d.Gifts.size());

  QElapsedTimer timer;
  timer.start();
  // The timing includes creating the batch as well as saving its donations.
  const int batchID = CreateBatch(connection, donations);
  for (const TDonationEntry &d : donations)
    VantoDonationSave::SaveDonations(connection, batchID, {d});
  const qint64 saveMs = timer.elapsed();

  // The same work with a hundred donations per transaction: what the commits cost.
  timer.restart();
  // A second batch holds the same donations, so the first batch stays as the one-per-transaction
  // result that the balance check and the baseline read.
  const int chunkedBatchID = CreateBatch(connection, donations);
  // 10,000 donations split into chunks of 100 make exactly 100 calls. mid returns a shorter list
  // for a last partial chunk.
  for (int first = 0; first < donations.size(); first += 100)
    VantoDonationSave::SaveDonations(connection, chunkedBatchID, donations.mid(first, 100));
  const qint64 chunkedMs = timer.elapsed();

  // The batch is opened before the timer restarts, so only CheckBatchBalances is timed.
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  timer.restart();
  batch.CheckBatchBalances();
  const qint64 checkMs = timer.elapsed();

  // Baseline: the same rows in one statement per table, without ID draws or transactions.
  timer.restart();
  // The copies go into the same batch, with IDs shifted by 1,000,000 so they cannot clash with the
  // saved rows. The SELECT list is positional, so it must follow the Donation table's column
  // order.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Donation SELECT DonationID + 1000000, BatchID, EnteredDonorID, EnteredDonorName, "
                                           "DonorID, DonorName, Memo, PaymentTypeCode, ReceivedDate, TenderedAmount, "
                                           "TenderedCurrencyCode, Amount, DonationID + 1000000 FROM Donation WHERE BatchID = $1"),
                            {batchID});
  // The GiftID filter keeps the copy to rows whose IDs do not already carry the 1,000,000 offset.
  connection.ExecuteCommand(
      QStringLiteral("INSERT INTO Gift SELECT GiftID + 1000000, DonationID + 1000000, BatchID, DonorID, ReceivedDate, "
                     "EnteredDesigneeID, EnteredDesigneeName, DesigneeID, DesigneeName, Memo, CoaCode, RcCode, "
                     "TenderedAmount, TenderedCurrencyCode, Amount, GiftID + 1000000 FROM Gift WHERE BatchID = $1 "
                     "AND GiftID < 1000000"),
      {batchID});
  const qint64 baselineMs = timer.elapsed();

  std::printf("Batch of %d donations with %d gifts\n", DonationCount, gifts);
  std::printf("  saved through the save path:   %6lld ms (%.0f donations/s, one transaction each)\n", saveMs,
              DonationCount * 1000.0 / double(qMax<qint64>(saveMs, 1)));
  std::printf("  the same, 100 per transaction:  %6lld ms\n", chunkedMs);
  std::printf("  baseline, one INSERT per table: %6lld ms\n", baselineMs);
  std::printf("  CheckBatchBalances:             %6lld ms (batch of %d donations)\n", checkMs, DonationCount);
  return 0;
}
