// Measures naming the columns of a CSV header, on the lines that cost the most: only
// separators (every column unnamed), one name repeated, and names that take the numbers
// the unnamed columns after them would get. For lines of 125 kB to 1 MB it prints the time
// to name every column, per line and per column, and the time a CSV table takes to refuse
// the line at the field limit. Prints its figures.
//
//   bench_csv_header

#include "KivVCL/CSVUtils.h"
#include "KivVCL/KivCSVColumnNames.h"
#include "KivVCL/KivCSVParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int Sizes[] = {125000, 250000, 500000, 1000000};
constexpr int Rounds = 3;

QString OnlySeparators(int bytes) { return QString(bytes, u','); }

QString RepeatedName(int bytes) { return QStringLiteral("x,").repeated(bytes / 2); }

// "Field(k+1),...,Field(2k)," then k separators, with k as great as the size allows.
QString NumbersTakenAhead(int bytes)
{
  const auto line = [](int k) -> QString {
    QString text;
    for (int number = k + 1; number <= 2 * k; ++number)
      text += QStringLiteral("Field%1,").arg(number);
    return text + QString(k, u',');
  };
  int k = bytes / 14;
  for (int step = 0; step < 3; ++step)
    k = int(qint64(k) * bytes / line(k).size());
  return line(k);
}

// The fastest of Rounds runs, in seconds.
double Fastest(const std::function<void()> &run)
{
  double best = 1e30;
  for (int round = 0; round < Rounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    run();
    best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
  }
  return best;
}

void Measure(const char *kind, const std::function<QString(int)> &makeLine)
{
  std::printf("%s\n", kind);
  std::printf("  %8s %9s %12s %12s %16s\n", "size", "columns", "naming", "per column", "table refuses");
  for (int bytes : Sizes) {
    const QString line = makeLine(bytes);
    int columns = 0;
    qsizetype sink = 0;
    const double naming = Fastest([&] {
      TKivCSVParser parser;
      TKivCSVColumnNames names;
      columns = 0;
      parser.OnField = [&](int, int column, const QString &text) {
        sink += names.Add(text, column).size();
        ++columns;
      };
      parser.Parse(line, u',');
    });
    const double refusing = Fastest([&] {
      TKivCSVTable table;
      try {
        table.LoadFromStrings({line});
      } catch (const EKivError &) {
        return;
      }
      std::printf("  (the table took the line)\n");
    });
    const QString size = bytes >= 1000000 ? QStringLiteral("%1 MB").arg(bytes / 1000000) : QStringLiteral("%1 kB").arg(bytes / 1000);
    std::printf("  %8s %9d %10.3f s %9.0f ns %14.4f s\n", qPrintable(size), columns, naming, naming * 1e9 / columns, refusing);
    if (sink < 0)
      std::printf("(never)\n");
  }
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  std::printf("CSV header lines, fastest of %d runs; the table refuses a line beyond %d columns\n", Rounds, TKivDataSet::MaxFieldCount);
  Measure("only separators", OnlySeparators);
  Measure("one name repeated", RepeatedName);
  Measure("names taking the numbers of the unnamed columns after them", NumbersTakenAhead);
  return 0;
}
