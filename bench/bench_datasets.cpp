// Measures the dataset engine: opening and reading again a table of many rows, unchanged and
// after a row changed, beside a plain libpq fetch of the same rows (each the best of three
// runs, as other work on the machine only ever adds time), the heap memory a row takes,
// sorting, Locate (binary search on the sort and a linear scan), GotoID, and reading a
// large CSV file. Prints its figures.
//
//   bench_datasets [ROWS] [CSV_MEGABYTES]

#include "Data/VantoConnection.h"
#include "Data/VantoIdSchema.h"
#include "Data/VantoSettings.h"
#include "KivVCL/CSVUtils.h"
#include "bench/BenchServer.h"
#include "KivVCL/KivTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <malloc.h>

namespace {

double Seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

// The bytes of heap memory in use; memory freed but kept by the allocator does not count.
qint64 HeapBytes()
{
  const struct mallinfo2 info = mallinfo2();
  return qint64(info.uordblks + info.hblkhd);
}

// The shortest time of three runs of Step, each after Prepare, which is not timed.
double BestSeconds(const std::function<void()> &step, const std::function<void(int run)> &prepare = {})
{
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    if (prepare)
      prepare(run);
    QElapsedTimer timer;
    timer.start();
    step();
    best = run == 0 ? Seconds(timer) : std::min(best, Seconds(timer));
  }
  return best;
}

// What a plain libpq program does with a table: one query, then every value read.
PGresult *PlainFetch(pg_conn *connection, const char *sql)
{
  PGresult *result = PQexec(connection, sql);
  qint64 characters = 0;
  for (int row = 0; row < PQntuples(result); ++row)
    for (int column = 0; column < PQnfields(result); ++column)
      characters += qstrlen(PQgetvalue(result, row, column));
  if (characters == 0)
    std::printf("the plain fetch read no values\n");
  return result;
}

void WriteCsv(const QString &path, qint64 bytes)
{
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("GadgetID,Description,Note,Amount\r\n");
  QByteArray chunk;
  for (qint64 row = 1; file.size() + chunk.size() < bytes; ++row) {
    chunk += QByteArray::number(row) + ",\"Gadget " + QByteArray::number(row * 7919 % 100003)
             + ", \"\"boxed\"\"\",Søren Жанна 中文 a longer note to make lines realistic," + QByteArray::number(row % 1000) + ".25\r\n";
    if (chunk.size() > (1 << 20)) {
      file.write(chunk);
      chunk.clear();
    }
  }
  file.write(chunk);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
  const int csvMegabytes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50;

  BenchServer bench;
  bench.Start();
  {
    TVantoConnection connection;
    bench.CreateDatabase(connection, QStringLiteral("bench"));
    connection.ExecuteCommand(QStringLiteral(
        "CREATE TABLE Gadget (GadgetID integer PRIMARY KEY, Description citext NOT NULL, Amount numeric(19,4) NOT NULL DEFAULT 0,"
        " LastEdit timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP)"));
    connection.ExecuteCommand(QStringLiteral("INSERT INTO Gadget (GadgetID, Description, Amount)"
                                             " SELECT g, 'Gadget ' || md5(g::text), (g % 1000) + 0.25 FROM generate_series(1, $1) g"),
                              {rows});

    // Each fetch frees the result before it once it has its own, as a dataset reading again
    // does: freeing first would let the allocator return the memory and fault it in again.
    const char *const plainSql = "SELECT * FROM gadget";
    PGresult *fetched = nullptr;
    const double plain = BestSeconds([&] {
      PGresult *result = PlainFetch(connection.Pg().Handle(), plainSql);
      PQclear(fetched);
      fetched = result;
    });
    const qint64 heapWithResult = HeapBytes();
    PQclear(fetched);
    const qint64 plainBytes = heapWithResult - HeapBytes();
    std::printf("%-36s%.3f s (%lld bytes per row)\n", qPrintable(QStringLiteral("plain libpq fetch of %1 rows:").arg(rows)), plain,
                plainBytes / rows);

    const qint64 heapBefore = HeapBytes();
    TKivTable table;
    table.SetConnection(&connection);
    table.SetCommandType(TKivADODataSet::cmdTable);
    table.SetCommandText(QStringLiteral("Gadget"));
    double seconds = BestSeconds([&] {
      table.Close();
      table.Open();
    });
    std::printf("%-36s%.3f s (%.1fx the plain fetch; %lld bytes per row)\n", qPrintable(QStringLiteral("open %1 rows:").arg(table.RecordCount())),
                seconds, seconds / plain, (HeapBytes() - heapBefore) / rows);
    QElapsedTimer timer;
    timer.start();
    table.SetSort(QStringLiteral("Description"));
    std::printf("sort by Description:                %.3f s\n", Seconds(timer));
    seconds = BestSeconds([&] { table.Requery(); });
    std::printf("requery (read and sort again):      %.3f s (%.1fx the plain fetch; %lld bytes per row with the ID index)\n", seconds,
                seconds / plain, (HeapBytes() - heapBefore) / rows);
    // A row changed elsewhere moves in the table and in the sort: the rows are sorted in full.
    seconds = BestSeconds([&] { table.Requery(); }, [&](int run) {
      connection.ExecuteCommand(QStringLiteral("UPDATE Gadget SET Description = 'Gadget ' || md5(random()::text) WHERE GadgetID = $1"),
                                {1 + run * 7919});
    });
    std::printf("requery after a row changed:        %.3f s (%.1fx the plain fetch)\n", seconds, seconds / plain);

    QStringList keys;
    for (int i = 0; i < 1000; ++i)
      keys << table.RecordValue((i * 7919) % table.RecordCount(), 1).toString();
    timer.restart();
    int found = 0;
    for (const QString &key : keys)
      found += table.Locate(QStringLiteral("Description"), key) ? 1 : 0;
    std::printf("Locate on the sort field (binary):  %.1f us each (%d of 1000 found)\n", Seconds(timer) * 1e6 / 1000, found);
    timer.restart();
    found = 0;
    for (int i = 0; i < 20; ++i)
      found += table.Locate(QStringLiteral("Amount"), QStringLiteral("999.25")) ? 1 : 0;
    std::printf("Locate on another field (linear):   %.2f ms each\n", Seconds(timer) * 1e3 / 20);
    timer.restart();
    // Timed from the first GotoID after reading again, so that building an index then counts.
    for (int i = 0; i < 1000; ++i)
      table.GotoID(1 + (i * 7919) % rows);
    std::printf("GotoID (through the ID index):      %.2f us each\n", Seconds(timer) * 1e6 / 1000);
    timer.restart();
    for (int i = 0; i < 100; ++i) {
      table.Edit();
      table.FieldByName(QStringLiteral("Description")).SetValue(QStringLiteral("Gadget renamed %1").arg(i));
      table.Post();
    }
    std::printf("edit and post in the sorted table:  %.2f ms each\n", Seconds(timer) * 1e3 / 100);
  }
  bench.Server().Stop();

  const QString csv = bench.ScratchFile(QStringLiteral("big.csv"));
  WriteCsv(csv, qint64(csvMegabytes) << 20);
  TKivCSVTable table;
  QElapsedTimer timer;
  timer.start();
  table.LoadFromFile(csv);
  std::printf("read CSV of %.1f MB:                %.3f s (%d records, %d fields)\n", double(QFileInfo(csv).size()) / (1 << 20), Seconds(timer),
              table.RecordCount(), table.FieldCount());
  return 0;
}
