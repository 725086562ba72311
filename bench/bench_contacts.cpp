// Measures the contact store and the workstation's search cache over synthetic contacts of
// mixed countries: the bulk insert rate through COPY and through the contact table
// component, a full cache rebuild, saving and loading the cache files and their size, the
// resident memory of the cache, an incremental refresh of 1,000 changed contacts, and
// word searches of one, two and three words (p50 and p95). Prints its figures.
//
//   bench_contacts [CONTACTS] [--search-only]   (default 500000)
//
// With --search-only only the COPY, the rebuild and the searches run.

#include "Contact/VantoContact.h"
#include "Contact/VantoContactTable.h"
#include "Data/VantoConnection.h"
#include "bench/BenchModules.h"
#include "bench/BenchServer.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include <time.h>

namespace {

// nsecsElapsed keeps the fractions of a millisecond that elapsed() would drop.
double Milliseconds(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Reads the VmRSS line of the Linux status file. For "VmRSS:   123456 kB", mid(6), trimmed and the
// first word give 123456. Returns 0 when the file cannot be opened or has no such line.
qint64 ResidentKilobytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLongLong();
  return 0;
}

// A weighted digit sum mod 10, with weight 1 on the last digit. For 1001 it is 1·1 + 0·2 + 0·3 +
// 1·4 = 5. Zero and negative values give 0.
int CheckDigit(int value)
{
  int total = 0;
  for (int weight = 1; value > 0; value /= 10, ++weight)
    total += (value % 10) * weight;
  return total % 10;
}

// Names made of syllables, so that words share prefixes as real names do.
QStringList MakeNames(std::mt19937 &random, int count)
{
  // 26 syllables, matching the 0 to 25 range of the syllable draw below.
  static const char *syllables[] = {"an",  "ber", "car", "del",  "el",  "fran", "gar", "hel", "in",  "jo",  "kar", "lin", "mar",
                                    "nor", "ol",  "pet", "quin", "ros", "sal",  "tom", "ul",  "vic", "wil", "xa",  "yor", "zel"};
  QStringList names;
  std::uniform_int_distribution<int> syllable(0, 25), length(2, 4);
  // Each name has 2 to 4 syllables. Duplicates are not removed, so a pool can hold the same name
  // more than once.
  while (names.size() < count) {
    QString name;
    for (int part = length(random); part > 0; --part)
      name += QString::fromLatin1(syllables[syllable(random)]);
    name[0] = name[0].toUpper();
    names << name;
  }
  return names;
}

// The word pools that CopyContacts draws from; the searches also take their prefixes from them.
struct Pools {
  QStringList given, family, streets, cities, states;
};

// Escapes a value for COPY's text format. Backslashes are doubled first, so the backslash added
// for a tab is not doubled again.
QString CopyText(const QString &text)
{
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\t'), QStringLiteral("\\t"));
  return escaped;
}

// Starts a COPY, streams tab-separated lines to it in chunks of about 1 MiB, ends it, then reads
// every result until none is left, which the connection needs before its next command.
void CopyContacts(TVantoConnection &connection, const Pools &pools, int count, std::mt19937 &random)
{
  // Each contact gets one of these eight numbers, and the same one as its home, business and other
  // country.
  static const int countries[] = {840, 276, 250, 826, 124, 36, 392, 756};
  std::uniform_int_distribution<int> any(0, 1 << 30);
  PGconn *pg = connection.Pg().Handle();
  PGresult *start = PQexec(pg, "COPY Contact (ContactID, GivenName, FamilyName, JournalName, FileAs, ShortName, Greeting, FullName,"
                               " HomeStreetAddress, HomeCity, HomeStateProvince, HomePostalCode, HomeCountryID, BusinessCountryID,"
                               " OtherCountryID) FROM STDIN");
  PQclear(start);
  QByteArray buffer;
  // Seeds start at 1001, and ContactID is the seed, a digit and its check digit. Seed 1001 gives
  // 10015. main later sets the ID seed to 1001 + count.
  for (int seed = 1001; seed < 1001 + count; ++seed) {
    const QString &given = pools.given.at(any(random) % pools.given.size());
    const QString &family = pools.family.at(any(random) % pools.family.size());
    const int country = countries[any(random) % 8];
    // Initial, underscore and family name, cut to 13 characters. Given Anber and family Karlin
    // give "A_Karlin".
    const QString journal = QString(given.left(1) + QLatin1Char('_') + family).left(13);
    const QString fileAs = family + QStringLiteral(", ") + given;
    const QString fullName = given + QLatin1Char(' ') + family;
    const QString street = QString::number(any(random) % 999 + 1) + QLatin1Char(' ') + pools.streets.at(any(random) % pools.streets.size());
    // The order of these values must match the COPY column list above. Greeting takes the given
    // name, and ShortName and FullName both take the full name.
    const QStringList fields = {QString::number(seed * 10 + CheckDigit(seed)),
                                given,
                                family,
                                journal,
                                fileAs,
                                fullName,
                                given,
                                fullName,
                                street,
                                pools.cities.at(any(random) % pools.cities.size()),
                                pools.states.at(any(random) % pools.states.size()),
                                QString::number(10000 + any(random) % 89999),
                                QString::number(country),
                                QString::number(country),
                                QString::number(country)};
    QStringList escaped;
    for (const QString &field : fields)
      escaped << CopyText(field);
    buffer += escaped.join(QLatin1Char('\t')).toUtf8() + '\n';
    // The buffer is sent once it passes 1 MiB; the rest is sent after the loop.
    if (buffer.size() > (1 << 20)) {
      PQputCopyData(pg, buffer.constData(), int(buffer.size()));
      buffer.clear();
    }
  }
  PQputCopyData(pg, buffer.constData(), int(buffer.size()));
  PQputCopyEnd(pg, nullptr);
  // PQgetResult returns null once the COPY has finished. A failure is printed, and the run goes
  // on.
  while (PGresult *result = PQgetResult(pg)) {
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
      std::fprintf(stderr, "COPY failed: %s\n", PQresultErrorMessage(result));
    PQclear(result);
  }
}

// Without the Subdirectories flag, only files directly inside the folder count.
qint64 FolderBytes(const QString &folder)
{
  qint64 total = 0;
  for (QDirIterator it(folder, QDir::Files); it.hasNext();)
    total += QFileInfo(it.next()).size();
  return total;
}

// The processor time of this thread: on a busy machine it shows the work a search does
// apart from the time it waits for a core.
double ThreadCpuMilliseconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Both lists are taken by value and sorted. The index for a share is floor(share · n), capped at n
// − 1. With 200 samples, p50 is element 100 and p95 is element 190.
void PrintPercentiles(const char *what, std::vector<double> times, std::vector<double> cpuTimes)
{
  std::sort(times.begin(), times.end());
  std::sort(cpuTimes.begin(), cpuTimes.end());
  const auto at = [](const std::vector<double> &sorted, double share) {
    return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
  };
  std::printf("%-32s p50 %7.2f ms  p95 %7.2f ms  max %7.2f ms   (processor time p50 %6.2f ms  p95 %6.2f ms)\n", what, at(times, 0.5),
              at(times, 0.95), times.back(), at(cpuTimes, 0.5), at(cpuTimes, 0.95));
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  // The last argument not starting with '-' sets the contact count. A non-number gives 0.
  const QStringList arguments = app.arguments().mid(1);
  const bool searchOnly = arguments.contains(QStringLiteral("--search-only"));
  int contacts = 500000;
  for (const QString &argument : arguments)
    if (!argument.startsWith(QLatin1Char('-')))
      contacts = argument.toInt();

  BenchServer bench;
  bench.Start();
  TVantoConnection connection;
  bench.CreateDatabase(connection, QStringLiteral("bench"));
  InstallEveryModule(connection);

  // One generator feeds the pools, CopyContacts and the search prefixes in turn, so changing the
  // order of these calls changes every figure's data.
  std::mt19937 random(20261213);
  Pools pools;
  pools.given = MakeNames(random, 300);
  pools.family = MakeNames(random, 5000);
  for (const QString &name : MakeNames(random, 600))
    pools.streets << name + QStringLiteral(" Street");
  pools.cities = MakeNames(random, 2000);
  pools.states = MakeNames(random, 60);

  QElapsedTimer timer;
  timer.start();
  CopyContacts(connection, pools, contacts, random);
  const double copyMs = Milliseconds(timer);
  std::printf("contacts: %d\n", contacts);
  std::printf("%-32s %10.0f rows/s (%.1f s)\n", "insert through COPY", contacts / (copyMs / 1000), copyMs / 1000);
  // The ID seed is moved past the copied contacts, so the rows the table appends below draw IDs
  // beyond them.
  connection.SetIntProp(vpContactIDSeed, 1001 + contacts);
  // Refreshes the planner statistics after the bulk load, before anything reads the table.
  connection.ExecuteCommand(QStringLiteral("ANALYZE"));

  QTemporaryDir cacheRoot;
  TVantoContactModule module(cacheRoot.path());
  if (!searchOnly) {
    TVantoContactTable table;
    table.SetConnection(&connection);
    table.SetGCMDatabase(&module);
    module.SetConnection(&connection);
    module.CountryTable().SetConnection(&connection);
    module.CountryTable().Open();
    table.SetCommandType(TKivADODataSet::cmdText);
    // The copied IDs are never 0, so the table opens with no rows and holds only the ones appended
    // below.
    table.SetCommandText(QStringLiteral("SELECT * FROM Contact WHERE ContactID = 0"));
    table.Open();
    const int rows = 500;
    timer.restart();
    for (int row = 0; row < rows; ++row) {
      table.Append();
      table.FieldByName(QStringLiteral("GivenName")).SetValue(pools.given.at(row % pools.given.size()));
      table.FieldByName(QStringLiteral("FamilyName")).SetValue(pools.family.at(row % pools.family.size()));
      table.FieldByName(QStringLiteral("HomeStreetAddress")).SetValue(QStringLiteral("1 Main Street"));
      table.Post();
    }
    const double tableMs = Milliseconds(timer);
    std::printf("%-32s %10.0f rows/s (%d rows)\n", "insert through the table", rows / (tableMs / 1000), rows);
  }

  TVantoContactSearchCache cache(cacheRoot.path());
  // The difference in resident memory around Connect is taken as the cache's size. It also counts
  // anything else allocated meanwhile, and it is meaningless if ResidentKilobytes returns 0.
  const qint64 rssBefore = ResidentKilobytes();
  timer.restart();
  cache.Connect(connection);
  const double rebuildMs = Milliseconds(timer);
  const qint64 rssAfter = ResidentKilobytes();
  std::printf("%-32s %10.2f s   (goal <= 10 s)\n", "full cache rebuild", rebuildMs / 1000);
  std::printf("%-32s %10.1f MB  (%d name words, %d name entries, %d address entries)\n", "resident memory of the cache",
              double(rssAfter - rssBefore) / 1024, cache.NameWords().Count(), cache.NameMap().Count(), cache.AddressMap().Count());

  if (!searchOnly) {
    // The folder is read before Disconnect, which the figure below times as saving the cache
    // files.
    const QString folder = cache.Folder();
    timer.restart();
    cache.Disconnect();
    std::printf("%-32s %10.2f s\n", "saving the cache files", Milliseconds(timer) / 1000);
    std::printf("%-32s %10.1f MB\n", "cache files size", double(FolderBytes(folder)) / (1024 * 1024));
    timer.restart();
    // This Connect is timed as loading the cache files that Disconnect wrote.
    cache.Connect(connection);
    std::printf("%-32s %10.2f s\n", "loading the cache files", Milliseconds(timer) / 1000);

    // Changes the first 1,000 contacts with IDs above 10,000, in ID order, for the refresh to pick
    // up.
    connection.ExecuteCommand(QStringLiteral("UPDATE Contact SET SearchNames = 'Changed Person' WHERE ContactID IN"
                                             " (SELECT ContactID FROM Contact WHERE ContactID > 10000 ORDER BY ContactID LIMIT 1000)"));
    timer.restart();
    cache.Refresh(true);
    std::printf("%-32s %10.1f ms\n", "refresh of 1,000 changed", Milliseconds(timer));
    timer.restart();
    // The second Refresh follows no change, so it measures the cost of finding nothing to do.
    cache.Refresh(true);
    std::printf("%-32s %10.1f ms\n", "refresh without changes", Milliseconds(timer));
  }

  std::uniform_int_distribution<int> any(0, 1 << 30);
  // Takes a prefix of a random pool word of 3 + rand % max(1, length − 2) characters. A 6-letter
  // word gives 3 to 6 characters. Names have at least two syllables, so at least 4 letters.
  const auto prefix = [&](const QStringList &pool) {
    const QString &word = pool.at(any(random) % pool.size());
    return word.left(3 + any(random) % std::max<qsizetype>(1, word.size() - 2));
  };
  // One word is a family prefix, two adds a given-name prefix, and three also passes a city prefix
  // as the address.
  for (int words = 1; words <= 3; ++words) {
    std::vector<double> anyTimes, narrowTimes, anyCpu, narrowCpu;
    for (int query = 0; query < 200; ++query) {
      QStringList text = {prefix(pools.family)};
      if (words >= 2)
        text << prefix(pools.given);
      const QString address = words >= 3 ? prefix(pools.cities) : QString();
      // The same query runs once matching any word and once narrowly, so the two lists have equal
      // samples.
      for (bool matchAny : {true, false}) {
        TContactPointList result;
        timer.restart();
        const double cpuStart = ThreadCpuMilliseconds();
        const int maxScore = cache.SearchCached(text.join(QLatin1Char(' ')), address, matchAny, result);
        // Picking the top 50 hits is part of each timed search.
        cache.TopHits(result, maxScore, 50);
        (matchAny ? anyTimes : narrowTimes).push_back(Milliseconds(timer));
        (matchAny ? anyCpu : narrowCpu).push_back(ThreadCpuMilliseconds() - cpuStart);
      }
    }
    PrintPercentiles(qPrintable(QStringLiteral("search, %1 word(s), any").arg(words)), anyTimes, anyCpu);
    PrintPercentiles(qPrintable(QStringLiteral("search, %1 word(s), narrowly").arg(words)), narrowTimes, narrowCpu);
  }
  cache.Disconnect();
  // The country table is detached from the connection before the locals are destroyed.
  module.CountryTable().SetConnection(nullptr);
  return 0;
}
