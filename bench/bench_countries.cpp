// Measures merging the whole shipped country data into a fresh Country table (every row
// added), merging it again (nothing to change), and working out a merge in memory.
// Prints its figures.
//
//   bench_countries [ROUNDS]

#include "Contact/VantoCountryMerge.h"
#include "Contact/VantoCountrySchema.h"
#include "Data/VantoConnection.h"
#include "Data/VantoIdSchema.h"
#include "Data/VantoSettings.h"
#include "KivGCM/KivGCMShippedCountries.h"
#include "bench/BenchServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

double Milliseconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;

  BenchServer bench;
  bench.Start();

  TVantoConnection connection;
  bench.CreateDatabase(connection, QStringLiteral("bench"));

  const QList<TGCMCountryRow> &shipped = KivGCMShippedCountries::Rows();
  double fresh = 0, again = 0;
  for (int round = 0; round < rounds; ++round) {
    connection.ExecuteCommand(QStringLiteral("DROP TABLE IF EXISTS Country"));
    VantoCountrySchema::CreateCountryTable(connection);
    // A new table: what the connection learnt from the catalog about the dropped one is stale.
    connection.ClearSchemaCache();
    QElapsedTimer timer;
    timer.start();
    UpdateCountriesFrom(connection, shipped, nullptr);
    fresh += Milliseconds(timer);
    timer.restart();
    UpdateCountriesFrom(connection, shipped, nullptr);
    again += Milliseconds(timer);
  }
  std::printf("merge of %lld shipped rows into a fresh table: %.1f ms (mean of %d)\n", qlonglong(shipped.size()), fresh / rounds, rounds);
  std::printf("merge of the same rows again (no change):     %.1f ms (mean of %d)\n", again / rounds, rounds);

  QList<TGCMCountryRecord> existing;
  for (const TGCMCountryRow &row : shipped)
    existing.append(TGCMCountryRecord{row});
  QElapsedTimer timer;
  timer.start();
  const int plans = 200;
  for (int i = 0; i < plans; ++i)
    PlanCountryMerge(existing, shipped);
  std::printf("merge worked out in memory (no change):       %.2f ms each\n", Milliseconds(timer) / plans);

  connection.Close();
  bench.Server().Stop();
  return 0;
}
