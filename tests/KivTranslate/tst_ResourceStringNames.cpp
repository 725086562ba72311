/*
 * Checks how resource string identifiers are made from texts and how a list of source texts
 * becomes a table of named, numbered resource strings. An identifier is an S followed by the first
 * words of the text in camel case. The table drops repeated texts, makes clashing names unique and
 * numbers the result in name order, whatever the input order.
 */
#include "KivTranslate/KivResourceStringNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(ResourceStringNames, IdentifierIsTheCamelCaseOfTheFirstWords)
{
  // Format specifiers and punctuation are dropped, but a % before a blank stays text, so 100
  // remains. Letters outside ASCII vanish, and only the first words are used, so a text that is
  // only a specifier gives just S.
  const std::pair<QString, QString> cases[] = {
      {"You must first log in.", "SYouMustFirstLogIn"},
      {"Find %s in the list.", "SFindInTheList"},
      {"Argument types for index %1:d do not match. (%-6.2f <> %s)", "SArgumentTypesForIndexDoNot"},
      {"&Save", "SSave"},
      {"%s doesn't exists.", "SDoesntExists"},
      {"CSV files (*.csv);;All files (*)", "SCSVFilesCsvAllFiles"},
      {"Stra\u00dfe 5", "SStrae5"},
      {"The unfinished cluster %s cannot be removed: %s", "STheUnfinishedClusterCannotBeRemoved"},
      {"Internationalization configuration verification", "SInternationalizationConfiguration"},
      {"100% sure", "S100Sure"},
      {"%d", "S"},
  };
  for (const auto &[text, identifier] : cases)
    EXPECT_EQ(KivResourceStringIdentifier(text), identifier) << text.toStdString();
}

QStringList Names(const QList<TKivResourceString> &table)
{
  QStringList names;
  for (const TKivResourceString &s : table)
    names << QStringLiteral("%1 %2 %3").arg(s.Id).arg(s.Name, s.Text);
  return names;
}

TEST(ResourceStringNames, TableIsDeduplicatedNumberedAndSortedByName)
{
  const QList<TKivSourceText> texts{
      {"VantoSecurity", "You must first log in."},
      {"VantoSecurity", "You must first log in!"},
      {"VantoSecurity", "You must first log in?"},
      {"VantoSecurity", "Log In 2"},
      {"VantoSecurity", "Log in"},
      {"VantoSecurity", "Log in."},
      {"VantoSecurity", "Log in!"},
      {"Accounting", "Cancel"},
      {"Zeta", "Cancel"},
      {"Accounting", "You must first log in."},
      {"VantoSecurity", "Cancel"},
  };
  // A text found in several units keeps only the alphabetically first unit, so Cancel belongs to
  // Accounting. Clashing names get 2, 3, 4 in the sort order of their texts, skipping a number
  // already taken, as SLogIn2 is by 'Log In 2'. Ids run from 1 in name order.
  const QStringList expected{
      "1 Accounting_SCancel Cancel",
      "2 Accounting_SYouMustFirstLogIn You must first log in.",
      "3 VantoSecurity_SLogIn Log in",
      "4 VantoSecurity_SLogIn2 Log In 2",
      "5 VantoSecurity_SLogIn3 Log in!",
      "6 VantoSecurity_SLogIn4 Log in.",
      "7 VantoSecurity_SYouMustFirstLogIn You must first log in!",
      "8 VantoSecurity_SYouMustFirstLogIn2 You must first log in?",
  };
  EXPECT_EQ(Names(KivBuildResourceStringTable(texts)), expected);

  // The same sources in any order give the same names and ids.
  std::mt19937 random(7);
  // The fixed seed above gives the same shuffles on every run.
  for (int round = 0; round < 5; ++round) {
    QList<TKivSourceText> shuffled = texts;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    EXPECT_EQ(Names(KivBuildResourceStringTable(shuffled)), expected);
  }
}

TEST(ResourceStringNames, NoTextsGiveAnEmptyTable) { EXPECT_TRUE(KivBuildResourceStringTable({}).isEmpty()); }

} // namespace
