// Measures the dataset engine: opening and sorting a table of many rows beside a plain
// libpq fetch of the same rows, the memory a row takes, Locate (binary search on the sort
// and a linear scan), GotoID, and reading a large CSV file. Prints its figures.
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
#include <cstdio>
#include <libpq-fe.h>
#include <malloc.h>
#include <unistd.h>

namespace {

double Seconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

// The resident memory of this process, after freed heap memory went back to the system.
qint64 ResidentBytes()
{
  malloc_trim(0);
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly))
    return 0;
  const QList<QByteArray> pages = statm.readAll().split(' ');
  return pages.size() > 1 ? pages[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

struct TPlainFetch {
  double Seconds = 0;
  qint64 Bytes = 0;       // resident memory the result takes
  qint64 Characters = 0;  // of all values, read so that the fetch reads what a dataset reads
};

// What a plain libpq program does with the table: one query, then every value read once.
TPlainFetch PlainFetch(pg_conn *connection, const char *sql)
{
  const qint64 before = ResidentBytes();
  QElapsedTimer timer;
  timer.start();
  PGresult *result = PQexec(connection, sql);
  TPlainFetch fetch;
  for (int row = 0; row < PQntuples(result); ++row)
    for (int column = 0; column < PQnfields(result); ++column)
      fetch.Characters += qstrlen(PQgetvalue(result, row, column));
  fetch.Seconds = Seconds(timer);
  fetch.Bytes = ResidentBytes() - before;
  PQclear(result);
  return fetch;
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

    PlainFetch(connection.Pg().Handle(), "SELECT * FROM gadget");  // warms the server's cache
    const TPlainFetch plain = PlainFetch(connection.Pg().Handle(), "SELECT * FROM gadget");
    std::printf("plain libpq fetch of %d rows:       %.3f s (%lld bytes per row)\n", rows, plain.Seconds, plain.Bytes / rows);
    const auto ratio = [&](double seconds) { return seconds / plain.Seconds; };

    const qint64 memoryBefore = ResidentBytes();
    TKivTable table;
    table.SetConnection(&connection);
    table.SetCommandType(TKivADODataSet::cmdTable);
    table.SetCommandText(QStringLiteral("Gadget"));
    QElapsedTimer timer;
    timer.start();
    table.Open();
    double seconds = Seconds(timer);
    std::printf("open %d rows:                      %.3f s (%.1fx the plain fetch; %lld bytes per row)\n", table.RecordCount(), seconds,
                ratio(seconds), (ResidentBytes() - memoryBefore) / rows);
    timer.restart();
    table.SetSort(QStringLiteral("Description"));
    std::printf("sort by Description:                %.3f s\n", Seconds(timer));
    timer.restart();
    table.Requery();
    seconds = Seconds(timer);
    std::printf("requery (read and sort again):      %.3f s (%.1fx the plain fetch; %lld bytes per row)\n", seconds, ratio(seconds),
                (ResidentBytes() - memoryBefore) / rows);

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
    for (int i = 0; i < 20; ++i)
      table.GotoID(1 + (i * 7919) % rows);
    std::printf("GotoID (through the ID index):      %.2f us each\n", Seconds(timer) * 1e6 / 20);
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
