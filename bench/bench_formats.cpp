// Measures the country formats: address blocks, greetings and full names evaluated per
// second for a mix of countries from the shipped data, with formats read once (as the
// program runs them) and, for comparison, read anew for every evaluation. Prints its figures.
//
//   bench_formats [EVALUATIONS]

#include "KivGCM/ICountryInfo.h"
#include "KivGCM/KivGCMAddressBlock.h"
#include "KivGCM/KivGCMFormat.h"
#include "KivGCM/KivGCMMemoryCountryTable.h"
#include "KivGCM/KivGCMNameFormat.h"
#include "KivGCM/KivGCMShippedCountries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

// Where the sample contacts live: the United States most, then a spread of formats.
const int Mix[] = {840, 840, 840, 840, 124, 826, 276, 250, 380, 724, 484, 76, 392, 156, 410, 643, 756, 528, 752, 36, 4, 356};
constexpr int MixSize = int(sizeof(Mix) / sizeof(Mix[0]));

TNameRec Name(int i)
{
  TNameRec r;
  r.CountryID = Mix[i % MixSize];
  r.Title = QStringLiteral("Mr.");
  r.GivenName = QStringLiteral("John");
  r.FamilyName = QStringLiteral("Smith");
  if (i % 2) {
    r.SpouseTitle = QStringLiteral("Mrs.");
    r.SpouseGivenName = QStringLiteral("Mary");
  }
  if (i % 5 == 0)
    r.SpouseFamilyName = QStringLiteral("Jones");
  if (i % 7 == 0)
    r.Suffix = QStringLiteral("Jr.");
  return r;
}

TAddressRec Address(int i)
{
  return TAddressRec{Mix[i % MixSize], QStringLiteral("Mr. and Mrs. John Smith"), QStringLiteral("12 Main St"),
                     QStringLiteral("Springfield"), i % 3 ? QStringLiteral("IL") : QString(), QStringLiteral("62701")};
}

double PerSecond(int count, const std::function<void(int)> &evaluate)
{
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < count; ++i)
    evaluate(i);
  return count / (double(timer.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
  TGCMMemoryCountryTable countries(KivGCMShippedCountries::Rows());
  size_t sink = 0;

  std::printf("country mix: %d countries, %d evaluations each\n", MixSize, count);
  std::printf("address blocks: %10.0f per second\n", PerSecond(count, [&](int i) {
                sink += KivGCMAddressBlock::AddressBlock(Address(i), countries, 840).size();
              }));
  std::printf("greetings:      %10.0f per second\n", PerSecond(count, [&](int i) {
                sink += KivGCMNameFormat::Greeting(Name(i), countries).size();
              }));
  std::printf("full names:     %10.0f per second\n", PerSecond(count, [&](int i) {
                sink += KivGCMNameFormat::FullName(Name(i), countries).size();
              }));

  // The same full names with the format read anew every time.
  TGCMFormatVariables variables;
  for (const char *name : {"Title", "GivenName", "MiddleName", "FamilyName", "Suffix", "SpouseTitle", "SpouseGivenName",
                           "SpouseMiddleName", "SpouseFamilyName"})
    variables.Set(QLatin1String(name), QLatin1String(name));
  std::printf("full names, format read for each: %10.0f per second\n", PerSecond(count / 10, [&](int i) {
                const ICountryInfo &country = (countries.LocateCountryID(Mix[i % MixSize]), countries.Current());
                sink += TGCMFormat(country.GetFullNameFormat()).Evaluate(variables, country.GetAndWord()).size();
              }));
  std::printf("(checksum %zu)\n", sink);
  return 0;
}
