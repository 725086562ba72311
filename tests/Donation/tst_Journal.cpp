/*
 * Checks journal generation as pure computation: each test builds a TJournalInput from one fixed
 * set-up of clearing codes, assessment COA, assessable COAs, names and designee schemes, adds
 * gifts, and calls GenerateJournal. The helpers flatten the result into text: summaries through
 * Entries, details through Details, and both sides summed through Balances. Each case can then be
 * compared with readable expected lines, and each case confirms that debits equal credits. The
 * cases cover how donation entries group and are named, when and how much is assessed, rounding to
 * four decimals, locale-free percentages, cutting long descriptions, repeatable output, and
 * CheckJournalCodes on the finished journal.
 */
#include "Donation/VantoJournal.h"
#include "Donation/VantoJournalCodeCheck.h"
#include "tests/Accounting/MoneyText.h"
#include "tests/support/ErrorOf.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// General and Suspense are designees that the generator handles apart from the others, giving GDN
// and SDN descriptions instead of DON; all these IDs also key JournalNames.
constexpr int General = 3;
constexpr int Suspense = 4;
constexpr int Smith = 101, Brown = 102, Black = 103; // donors
constexpr int Jones = 201, Adams = 202;              // designees
// Empty is a scheme with no rows; an ID missing from Schemes, such as 0 in one case below, stands
// for a designee without a scheme.
constexpr int Std = 1, Full = 2, Empty = 3;          // assessment schemes

// The worked example's set-up: clearing CR/CC, assessment COA AC, C1 assessable, C2 not;
// Jones has scheme STD (R8 5 %, R9 7.5 %), Adams the scheme FULL (R8 60 %, R9 40 %).
TJournalInput ExampleSetup()
{
  TJournalInput input;
  input.ClearingRc = QStringLiteral("CR");
  input.ClearingCoa = QStringLiteral("CC");
  input.AssessmentCoa = QStringLiteral("AC");
  // Only lower-case c1 is listed, yet gifts on C1 are assessed, so the COA match ignores case; C2
  // is never listed, so gifts on it are not assessed.
  input.AssessableCoas = {QStringLiteral("c1")};
  input.JournalNames = {{Smith, QStringLiteral("Smith")},      {Brown, QStringLiteral("Brown")}, {Black, QStringLiteral("Black")},
                        {Jones, QStringLiteral("Jones")},      {Adams, QStringLiteral("Adams")}, {General, QStringLiteral("GENERAL")},
                        {Suspense, QStringLiteral("SUSPENSE")}};
  input.DesigneeSchemes = {{Jones, Std}, {Adams, Full}};
  // Scheme rows hold the percentage in hundredths: 500 is 5.00 % and 750 is 7.50 %, which the
  // assessment description shows summed as 12.50 %.
  input.Schemes = {{Std, {QStringLiteral("STD"), {{QStringLiteral("R8"), 500}, {QStringLiteral("R9"), 750}}}},
                   {Full, {QStringLiteral("FULL"), {{QStringLiteral("R8"), 6000}, {QStringLiteral("R9"), 4000}}}},
                   {Empty, {QStringLiteral("NONE"), {}}}};
  return input;
}

// By default a gift goes on R1/C1, the assessable COA; the amount text is parsed by M, and a
// leading minus makes a reversal gift.
TJournalGift Gift(int giftID, int donor, int designee, const char *amount, const char *memo = "", const char *rc = "R1",
                  const char *coa = "C1")
{
  return {giftID, donor, designee, QString::fromLatin1(rc), QString::fromLatin1(coa), QString::fromUtf8(memo), M(amount)};
}

// An entry as the report shows it: "type|description|RC/COA|debit|credit|count".
QStringList Entries(const TJournal &journal)
{
  QStringList lines;
  // Walking the types upward from 1 fixes the line order: by type first, then each type's
  // summaries in the order the generator made them, which the expected lists rely on.
  for (int type = 1; type <= JournalEntryTypeCount; ++type)
    for (const TJournalSummary &s : journal.OfType(TJournalEntryType(type)).Summaries)
      lines.append(QStringLiteral("%1|%2|%3/%4|%5|%6|%7")
                       .arg(type)
                       .arg(s.Description, s.RcCode, s.CoaCode, JournalDebit(s.Amount).ToText(), JournalCredit(s.Amount).ToText())
                       .arg(s.Count));
  return lines;
}

// Details as "type|gift|description|RC/COA|signed amount|entry index".
QStringList Details(const TJournal &journal)
{
  QStringList lines;
  for (int type = 1; type <= JournalEntryTypeCount; ++type)
    for (const TJournalDetail &d : journal.OfType(TJournalEntryType(type)).Details)
      lines.append(QStringLiteral("%1|%2|%3|%4/%5|%6|%7")
                       .arg(type)
                       .arg(d.GiftID)
                       .arg(d.Description, d.RcCode, d.CoaCode, d.Amount.ToText())
                       .arg(d.Summary));
  return lines;
}

// Debits minus credits over all entries, and the same over all details.
std::pair<TMoney, TMoney> Balances(const TJournal &journal)
{
  TMoney entries, details;
  // A balanced journal gives a default TMoney for both sums; the details are summed on their own
  // so they must balance too, not just the summaries.
  for (const TJournalTypeLines &type : journal.Types) {
    for (const TJournalSummary &s : type.Summaries)
      entries = entries + JournalDebit(s.Amount) - JournalCredit(s.Amount);
    for (const TJournalDetail &d : type.Details)
      details = details + JournalDebit(d.Amount) - JournalCredit(d.Amount);
  }
  return {entries, details};
}

TJournal Generate(const QList<TJournalGift> &gifts, bool postInDetail = false)
{
  // Every journal built through here starts from the same set-up, so only the gifts and the detail
  // flag differ.
  TJournalInput input = ExampleSetup();
  input.Gifts = gifts;
  input.PostInDetail = postInDetail;
  return GenerateJournal(input);
}

TEST(Journal, WorkedExampleComesOutLineByLine)
{
  // 100 on STD: 5 % and 7.5 % give 5.00 to R8 and 7.50 to R9, so 12.50 is debited on the gift's RC
  // with the assessment COA, while clearing takes the whole 100.
  const TJournal journal = Generate({Gift(7, Smith, Jones, "100.00")});
  EXPECT_EQ(Entries(journal),
            QStringList({"1|DN Clearing|CR/CC|100.0000|0.0000|1", "2|DON: Smith to Jones|R1/C1|0.0000|100.0000|1",
                         "3|DON ASMT: STD 12.50%|R1/AC|12.5000|0.0000|1", "4|DN Assessment Distribution|R8/AC|0.0000|5.0000|1",
                         "4|DN Assessment Distribution|R9/AC|0.0000|7.5000|1"}));
  // Both distribution details belong to gift 7; the R9 one points at summary 1 because it is the
  // second type 4 entry.
  EXPECT_EQ(Details(journal), QStringList({"1|7|DN Clearing|CR/CC|-100.0000|0", "2|7|DON: Smith to Jones|R1/C1|100.0000|0",
                                           "3|7|DON ASMT: STD 12.50%|R1/AC|-12.5000|0", "4|7|DN Assessment Distribution|R8/AC|5.0000|0",
                                           "4|7|DN Assessment Distribution|R9/AC|7.5000|1"}));
  EXPECT_EQ(Balances(journal), std::make_pair(TMoney(), TMoney()));
}

TEST(Journal, DonationEntriesGroupAndDescribeByDesigneeDonorAndMemo)
{
  struct Case {
    const char *name;
    QList<TJournalGift> gifts;
    QStringList donationEntries; // type 2: "description|RC/COA|debit|credit|count"
  } cases[] = {
      {"GENERAL with a memo", {Gift(1, Smith, General, "10", "Building fund")}, {"GDN:Smith-Building fund|R1/C1|0.0000|10.0000|1"}},
      {"GENERAL without a memo", {Gift(1, Smith, General, "10")}, {"GDN:Smith-General DN Tran|R1/C1|0.0000|10.0000|1"}},
      {"GENERAL stays separate per donor and memo",
       {Gift(1, Smith, General, "10", "A"), Gift(2, Brown, General, "20", "A"), Gift(3, Smith, General, "30", "B"),
        Gift(4, Smith, General, "40", "a")},
       {"GDN:Smith-A|R1/C1|0.0000|50.0000|2", "GDN:Brown-A|R1/C1|0.0000|20.0000|1", "GDN:Smith-B|R1/C1|0.0000|30.0000|1"}},
      {"SUSPENSE with a memo", {Gift(1, Smith, Suspense, "10", "Unclear")}, {"SDN:Smith-Unclear|R1/C1|0.0000|10.0000|1"}},
      {"SUSPENSE without a memo", {Gift(1, Smith, Suspense, "10")}, {"SDN:Smith-Suspense DN|R1/C1|0.0000|10.0000|1"}},
      {"SUSPENSE from one donor with one memo",
       {Gift(1, Smith, Suspense, "10", "X"), Gift(2, Smith, Suspense, "5", "X")},
       {"SDN:Smith-X|R1/C1|0.0000|15.0000|2"}},
      {"SUSPENSE from several donors forms one entry",
       {Gift(1, Smith, Suspense, "10"), Gift(2, Brown, Suspense, "20", "Note"), Gift(3, Black, Suspense, "30")},
       {"3 SDN: Suspense DN|R1/C1|0.0000|60.0000|3"}},
      {"SUSPENSE on two RC/COAs",
       {Gift(1, Smith, Suspense, "10", "", "R1", "C2"), Gift(2, Brown, Suspense, "20", "", "R2", "C2")},
       {"SDN:Smith-Suspense DN|R1/C2|0.0000|10.0000|1", "SDN:Brown-Suspense DN|R2/C2|0.0000|20.0000|1"}},
      {"several donors to one designee",
       {Gift(1, Smith, Jones, "10", "", "R1", "C2"), Gift(2, Brown, Jones, "20", "", "R1", "C2"),
        Gift(3, Black, Jones, "30", "", "R1", "C2")},
       {"3 Donations to Jones|R1/C2|0.0000|60.0000|3"}},
      {"one donor's several gifts to one designee",
       {Gift(1, Smith, Jones, "10", "first", "R1", "C2"), Gift(2, Smith, Jones, "20", "second", "R1", "C2")},
       {"DON: Smith to Jones|R1/C2|0.0000|30.0000|2"}},
      {"one designee on two RC/COAs",
       {Gift(1, Smith, Jones, "10", "", "R1", "C2"), Gift(2, Brown, Jones, "20", "", "R2", "C2"),
        Gift(3, Black, Jones, "30", "", "R1", "C2")},
       {"2 Donations to Jones|R1/C2|0.0000|40.0000|2", "DON: Brown to Jones|R2/C2|0.0000|20.0000|1"}},
      {"codes and labels group without regard to case",
       {Gift(1, Smith, Jones, "10", "", "r1", "c2"), Gift(2, Smith, Jones, "20", "", "R1", "C2")},
       {"DON: Smith to Jones|r1/c2|0.0000|30.0000|2"}},
      {"reversal gifts swap debit and credit",
       {Gift(1, Smith, Jones, "-10", "", "R1", "C2"), Gift(2, Brown, Suspense, "-5")},
       {"DON: Smith to Jones|R1/C2|10.0000|0.0000|1", "SDN:Brown-Suspense DN|R1/C1|5.0000|0.0000|1"}},
  };
  // Worked groupings: Smith's memos "A" (10) and "a" (40) merge into one 50.00 entry of count 2
  // that keeps the first text, so memos group without regard to case. Several donors to one
  // SUSPENSE or designee on one RC/COA collapse into a counted entry such as "3 SDN" or "3
  // Donations to Jones", while a single donor keeps the named form.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const TJournal journal = Generate(c.gifts);
    QStringList donation;
    // Only type 2 lines are kept, with the "2|" prefix cut off to match the case table.
    for (const QString &line : Entries(journal))
      if (line.startsWith(QLatin1String("2|")))
        donation.append(line.mid(2));
    EXPECT_EQ(donation, c.donationEntries);
    EXPECT_EQ(Balances(journal), std::make_pair(TMoney(), TMoney()));
    // Grouped or not, each gift still leaves exactly one donation detail.
    EXPECT_EQ(journal.OfType(jeDonation).Details.size(), c.gifts.size());
  }
}

TEST(Journal, PostingInDetailGivesEveryGiftItsOwnDonationEntry)
{
  const QList<TJournalGift> gifts{Gift(1, Smith, Jones, "10", "", "R1", "C2"), Gift(2, Smith, Jones, "20", "", "R1", "C2"),
                                  Gift(3, Brown, Suspense, "5"), Gift(4, Black, Suspense, "6")};
  // The second argument turns PostInDetail on.
  const TJournal journal = Generate(gifts, true);
  QStringList donation;
  for (const QString &line : Entries(journal))
    if (line.startsWith(QLatin1String("2|")))
      donation.append(line.mid(2));
  EXPECT_EQ(donation, QStringList({"DON: Smith to Jones|R1/C2|0.0000|10.0000|1", "DON: Smith to Jones|R1/C2|0.0000|20.0000|1",
                                   "SDN:Brown-Suspense DN|R1/C1|0.0000|5.0000|1", "SDN:Black-Suspense DN|R1/C1|0.0000|6.0000|1"}));
  // The other types still sum: one clearing entry for the whole batch.
  EXPECT_EQ(journal.OfType(jeClearing).Summaries.size(), 1);
  EXPECT_EQ(journal.OfType(jeClearing).Summaries[0].Description, "DN Clearing");
  EXPECT_EQ(journal.OfType(jeClearing).Summaries[0].Count, 4);
  // 10 + 20 + 5 + 6 = 41, debited to clearing in one entry of count 4.
  EXPECT_EQ(JournalDebit(journal.OfType(jeClearing).Summaries[0].Amount), M("41"));
}

TEST(Journal, AssessmentsFollowTheDesigneesSchemeAndTheCoa)
{
  struct Case {
    const char *name;
    QList<TJournalGift> gifts;
    QHash<int, int> schemes;       // designee -> scheme, over the set-up's
    QStringList assessmentEntries; // types 3 and 4
  } cases[] = {
      {"only GENERAL and SUSPENSE", {Gift(1, Smith, General, "100"), Gift(2, Brown, Suspense, "100")}, {}, {}},
      {"a COA that is not assessable", {Gift(1, Smith, Jones, "100", "", "R1", "C2")}, {}, {}},
      {"a scheme without rows", {Gift(1, Smith, Jones, "100")}, {{Jones, Empty}}, {}},
      {"a designee without a scheme", {Gift(1, Smith, Jones, "100")}, {{Jones, 0}}, {}},
      {"100 % moves the whole gift",
       {Gift(1, Smith, Adams, "33.33")},
       {},
       {"3|DON ASMT: FULL 100.00%|R1/AC|33.3300|0.0000|1", "4|DN Assessment Distribution|R8/AC|0.0000|19.9980|1",
        "4|DN Assessment Distribution|R9/AC|0.0000|13.3320|1"}},
      {"the COA code is compared without regard to case",
       {Gift(1, Smith, Jones, "100", "", "R1", "C1"), Gift(2, Brown, Jones, "100", "", "R1", "c1")},
       {},
       {"3|DON ASMT: STD 12.50%|R1/AC|25.0000|0.0000|2", "4|DN Assessment Distribution|R8/AC|0.0000|10.0000|2",
        "4|DN Assessment Distribution|R9/AC|0.0000|15.0000|2"}},
      {"a reversal gift",
       {Gift(1, Smith, Jones, "-100")},
       {},
       {"3|DON ASMT: STD 12.50%|R1/AC|0.0000|12.5000|1", "4|DN Assessment Distribution|R8/AC|5.0000|0.0000|1",
        "4|DN Assessment Distribution|R9/AC|7.5000|0.0000|1"}},
      {"entries in the order of gift, then assessment row",
       {Gift(1, Smith, Adams, "10", "", "R2"), Gift(2, Smith, Jones, "100")},
       {},
       {"3|DON ASMT: FULL 100.00%|R2/AC|10.0000|0.0000|1", "3|DON ASMT: STD 12.50%|R1/AC|12.5000|0.0000|1",
        "4|DN Assessment Distribution|R8/AC|0.0000|11.0000|2", "4|DN Assessment Distribution|R9/AC|0.0000|11.5000|2"}},
  };
  // Worked numbers: FULL on 33.33 gives 60 % = 19.998 and 40 % = 13.332, so all 33.33 moves. Two
  // gifts of 100 on STD merge into 25.00 with count 2. In the ordering case R8 gets 6.00 + 5.00 =
  // 11.00 and R9 gets 4.00 + 7.50 = 11.50, so distributions add up across gifts per RC/COA while
  // the two assessment entries stay apart.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TJournalInput input = ExampleSetup();
    input.Gifts = c.gifts;
    // QHash::insert with a hash overwrites the set-up's entry for the same designee, so Jones can
    // be pointed at Empty or at 0.
    input.DesigneeSchemes.insert(c.schemes);
    const TJournal journal = GenerateJournal(input);
    QStringList assessment;
    for (const QString &line : Entries(journal))
      if (line.startsWith(QLatin1String("3|")) || line.startsWith(QLatin1String("4|")))
        assessment.append(line);
    EXPECT_EQ(assessment, c.assessmentEntries);
    EXPECT_EQ(Balances(journal), std::make_pair(TMoney(), TMoney()));
  }
}

TEST(Journal, AssessmentAmountsAreExactToFourDecimalsHalvesToEven)
{
  // Rounding through double, or half away from zero as the server's round() does, gives
  // another result in every case but the last.
  struct Case {
    const char *amount;
    int percentageTimes100;
    const char *distribution; // nullptr: nothing to assess, no assessment entry
  } cases[] = {
      {"33.33", 1250, "4.1662"},     // 4.16625; away from zero 4.1663
      {"1.2345", 5000, "0.6172"},    // 0.61725; away from zero 0.6173
      {"1.0001", 5000, "0.5000"},    // 0.50005; away from zero 0.5001
      {"0.0005", 5000, "0.0002"},    // 0.00025; through double 0.0003
      {"0.0003", 5000, "0.0002"},    // 0.00015; through double 0.0001
      {"100.0003", 5000, "50.0002"}, // 50.00015; through double 50.0001
      {"-0.0007", 5000, "-0.0004"},  // -0.00035; through double -0.0003
      {"0.0001", 5000, nullptr},     // 0.00005 rounds to 0: no assessment at all
      {"10.01", 2500, "2.5025"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.amount);
    TJournalInput input = ExampleSetup();
    // The scheme is cut down to one R8 row, so the single distribution detail carries the rounded
    // product itself; 5000 is 50 %.
    input.Schemes[Std].Rows = {{QStringLiteral("R8"), c.percentageTimes100}};
    input.Gifts = {Gift(1, Smith, Jones, c.amount)};
    const TJournal journal = GenerateJournal(input);
    // The distribution detail is written even when the product rounds to zero, so this holds in
    // every case.
    ASSERT_EQ(journal.OfType(jeDistribution).Details.size(), 1);
    if (c.distribution) {
      EXPECT_EQ(journal.OfType(jeDistribution).Details[0].Amount, M(c.distribution));
      ASSERT_EQ(journal.OfType(jeAssessment).Summaries.size(), 1);
      // The assessment entry is the debit side, hence the negated amount.
      EXPECT_EQ(journal.OfType(jeAssessment).Summaries[0].Amount, -M(c.distribution));
    } else {
      EXPECT_EQ(journal.OfType(jeDistribution).Details[0].Amount, TMoney());
      // 0.00005 halves to even at 0.0000, and then no assessment entry is made.
      EXPECT_TRUE(journal.OfType(jeAssessment).Summaries.isEmpty());
    }
    EXPECT_EQ(Balances(journal), std::make_pair(TMoney(), TMoney()));
  }
}

TEST(Journal, ThePercentageIsWrittenWithAPointWhateverTheLocale)
{
  const QLocale before;
  // German formatting would write 12,50; the description must still read 12.50.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const TJournal journal = Generate({Gift(1, Smith, Jones, "100")});
  // The default is put back right after generating, so later tests run with the original locale.
  QLocale::setDefault(before);
  EXPECT_EQ(journal.OfType(jeAssessment).Summaries[0].Description, "DON ASMT: STD 12.50%");
}

TEST(Journal, LongDescriptionsGroupByTheirFullTextAndAreCutToTheColumn)
{
  // Memos alike in their first 50 characters: the cut texts are equal, the gifts are not.
  const QString memo = QString(45, QLatin1Char('m'));
  TJournalInput input = ExampleSetup();
  // Only the name changes; Smith keeps the same ID, so grouping is still by that donor.
  input.JournalNames[Smith] = QStringLiteral("Smithsonian-J"); // 13 characters, the column's width
  input.Gifts = {Gift(1, Smith, General, "10", qPrintable(memo + QStringLiteral("-one"))),
                 Gift(2, Smith, General, "20", qPrintable(memo + QStringLiteral("-two"))),
                 Gift(3, Smith, General, "30", qPrintable(memo + QStringLiteral("-one")))};
  const TJournal journal = GenerateJournal(input);
  // "GDN:Smithsonian-J-" is 18 characters, and with the 45-character memo the text runs past the
  // width, so every description here is this same cut string.
  const QString cut = QString(QStringLiteral("GDN:Smithsonian-J-") + memo).left(JournalDescriptionWidth);
  const TJournalTypeLines &donation = journal.OfType(jeDonation);
  ASSERT_EQ(donation.Summaries.size(), 2);
  EXPECT_EQ(donation.Summaries[0].Description, cut);
  // Gifts 1 and 3 share the full memo and merge into 10 + 30 = 40; gift 2 differs only past the
  // cut and stays a separate 20.
  EXPECT_EQ(donation.Summaries[0].Amount, M("40"));
  EXPECT_EQ(donation.Summaries[1].Description, cut);
  EXPECT_EQ(donation.Summaries[1].Amount, M("20"));
  for (const TJournalDetail &detail : donation.Details)
    EXPECT_EQ(detail.Description, cut);

  // A cut never leaves half of a surrogate pair: "GDN:Smithsonian-J-" and 31 letters are 49 units.
  input.Gifts = {Gift(1, Smith, General, "10", qPrintable(QString(31, QLatin1Char('x')) + QStringLiteral("\U0001F600")))};
  EXPECT_EQ(GenerateJournal(input).OfType(jeDonation).Summaries[0].Description.size(), JournalDescriptionWidth - 1);
}

TEST(Journal, EqualGiftsGiveEqualJournals)
{
  QList<TJournalGift> gifts;
  for (int i = 1; i <= 60; ++i)
    gifts.append(Gift(i, i % 2 ? Smith : Brown, i % 3 ? Jones : Adams, "7.77", "", i % 4 ? "R1" : "R2"));
  const TJournal first = Generate(gifts);
  const TJournal second = Generate(gifts);
  // Two runs on the same input must give the same lines in the same order.
  EXPECT_EQ(Entries(first), Entries(second));
  EXPECT_EQ(Details(first), Details(second));
  EXPECT_EQ(Balances(first), std::make_pair(TMoney(), TMoney()));
}

TEST(Journal, CodeCheckStopsAtTheFirstFaultInEntryOrder)
{
  // The known sets and pair keys are written in lower case while the journal holds upper-case
  // codes, and the "all known and valid" case still passes; error texts quote the journal's
  // spelling.
  TJournalCodes good;
  good.Rcs = {QStringLiteral("cr"), QStringLiteral("r1"), QStringLiteral("r8"), QStringLiteral("r9")};
  good.Coas = {QStringLiteral("cc"), QStringLiteral("c1"), QStringLiteral("ac")};
  for (const char *pair : {"CR/CC", "R1/C1", "R1/AC", "R8/AC", "R9/AC"}) {
    const QStringList parts = QString::fromLatin1(pair).split(QLatin1Char('/'));
    good.ValidPairs.insert(TJournalCodes::PairKey(parts[0], parts[1]));
  }
  struct Case {
    const char *name;
    std::function<void(TJournalInput &, TJournalCodes &)> change;
    const char *message;
  } cases[] = {
      {"all known and valid", [](TJournalInput &, TJournalCodes &) {}, "(no error)"},
      {"blank clearing RC", [](TJournalInput &i, TJournalCodes &) { i.ClearingRc.clear(); }, "Internal Error: Rc code left blank."},
      {"blank clearing COA", [](TJournalInput &i, TJournalCodes &) { i.ClearingCoa.clear(); }, "Internal Error: Coa code left blank."},
      {"blank assessment COA", [](TJournalInput &i, TJournalCodes &) { i.AssessmentCoa.clear(); }, "Internal Error: Coa code left blank."},
      {"unknown RC", [](TJournalInput &, TJournalCodes &c) { c.Rcs.remove(QStringLiteral("r9")); }, "Code (R9) not found."},
      {"unknown COA", [](TJournalInput &, TJournalCodes &c) { c.Coas.remove(QStringLiteral("c1")); }, "Code (C1) not found."},
      {"the clearing line is checked first",
       [](TJournalInput &, TJournalCodes &c) {
         // R9 is used only by a distribution entry and CC only by the clearing entry, so an error
         // naming CC shows that entries are checked in type order and the check stops at the first
         // fault.
         c.Rcs.remove(QStringLiteral("r9"));
         c.Coas.remove(QStringLiteral("cc"));
       },
       "Code (CC) not found."},
      {"invalid combination",
       [](TJournalInput &, TJournalCodes &c) { c.ValidPairs.remove(TJournalCodes::PairKey(QStringLiteral("r8"), QStringLiteral("ac"))); },
       "Invalid rc/coa combo: Rc:R8, Coa:AC"},
      {"combinations not enforced",
       [](TJournalInput &, TJournalCodes &c) {
         c.ValidPairs.clear();
         c.EnforceValidRcCoa = false;
       },
       "(no error)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TJournalInput input = ExampleSetup();
    input.Gifts = {Gift(1, Smith, Jones, "100")};
    TJournalCodes codes = good;
    // Each case alters either the input before the journal is built or the code sets the check
    // sees.
    c.change(input, codes);
    const TJournal journal = GenerateJournal(input);
    // ErrorOf yields the message thrown by CheckJournalCodes, and "(no error)" when nothing is
    // thrown.
    EXPECT_EQ(ErrorOf([&] { CheckJournalCodes(journal, codes); }), c.message);
  }
  const TJournal journal = Generate({Gift(1, Smith, Jones, "100"), Gift(2, Brown, Jones, "5", "", "r1")});
  // Gift 2's lower-case r1 adds no code, so repeats are dropped without regard to case; codes come
  // in entry order, starting with clearing.
  EXPECT_EQ(JournalRcCodes(journal), QStringList({"CR", "R1", "R8", "R9"}));
  EXPECT_EQ(JournalCoaCodes(journal), QStringList({"CC", "C1", "AC"}));
}

} // namespace
