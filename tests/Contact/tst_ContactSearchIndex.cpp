/*
 * Checks the parts of the in-memory contact search without a database: cutting text into words,
 * the sorted list of word and contact records, the word list that gives each word an ID, the
 * fixed-width display texts, and the little-endian UTF-16 files these lists are saved to. The
 * SearchIndex fixture then indexes four contacts straight into a TVantoContactSearchCache. It
 * turns SearchCached points into ContactID:rank strings through TopHits, so the ranking and
 * duplicate tests compare plain lists. A rank is the points as a rounded percentage of the query's
 * maximum score, for example 5 of 6 points giving 83.
 */
#include "Contact/VantoContactDuplicates.h"
#include "Contact/VantoContactSearchCache.h"
#include "Contact/VantoContactWords.h"
#include "KivVCL/KivError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The letter takes two UTF-16 units, which the cuts tested below must keep together.
const QString Pair = QString::fromUcs4(U"\U00020000"); // a letter outside the Basic Multilingual Plane

TEST(ContactWords, TokenizeCutsUpperCasesAndMakesNumbersCanonical)
{
  // Words come back sorted. With compound set, the parts are also joined into one word cut to 16
  // units, as ALEXANDERSONBART shows. Leading zeros go from 007 and 0010015, but 000 stays as
  // typed. In the last case 15 A's and the pair make 17 units; a cut at 16 would split the pair,
  // so the joined word stops at 15 A's, equals the first part and is listed once.
  const struct {
    QString text;
    bool compound;
    QStringList words;
  } cases[] = {
      {"O'Brien", true, {"BRIEN", "O", "OBRIEN"}},
      {"O'Brien", false, {"BRIEN", "O"}},
      {"Mary-Jane  smith", true, {"JANE", "MARY", "MARYJANESMITH", "SMITH"}},
      {"Alexanderson-Bartholomew-Cox", true, {"ALEXANDERSON", "ALEXANDERSONBART", "BARTHOLOMEW", "COX"}},
      {"007 Main St. 0", false, {"0", "7", "MAIN", "ST"}},
      {"0010015", true, {"10015"}},
      {"000", false, {"000"}},
      {"--- ,,, !?", true, {}},
      {"", true, {}},
      {"a\r\nb\"c'd", false, {"A", "B", "C", "D"}},
      {QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"), false, {"A", "B"}}, // an emoji separates
      {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"), false, {"X", "Y"}},                    // so does a lone half
      {Pair + QStringLiteral("ab"), false, {Pair + QStringLiteral("AB")}},
      // The compound is cut before a pair that would be split.
      {QString(15, QLatin1Char('a')) + QLatin1Char('-') + Pair, true, {QString(15, QLatin1Char('A')), Pair}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VantoContactWords::Tokenize(c.text, c.compound), c.words) << c.text.toStdString();
}

TEST(ContactWords, DropPrefixWordsKeepsOnlyTheLongestOfAPrefixChain)
{
  // A and AB are prefixes of ABC and B of BA, so only ABC, BA and C remain, in their original
  // order.
  QStringList words = {"A", "AB", "ABC", "B", "BA", "C"};
  VantoContactWords::DropPrefixWords(words);
  EXPECT_EQ(words, QStringList({"ABC", "BA", "C"}));
}

TEST(SortedRecordList, KeepsOrderThroughInsertsAndDeletesAtBothEnds)
{
  TWordMapList list;
  // Every record has word 1, so the list comes out ordered by contact: 0, 1, 2, 3, 5, 7, 9, 10.
  for (int contact : {5, 1, 9, 3, 7, 0, 10, 2})
    list.Add(1, contact);
  for (int index = 0; index + 1 < list.Count(); ++index)
    EXPECT_LT(list.ContactIDAt(index), list.ContactIDAt(index + 1));
  // Removes the first two records, contacts 0 and 1; the next line removes 10, leaving 2, 3, 5, 7
  // and 9.
  list.Delete(0, 2);
  list.Delete(list.Count() - 1);
  EXPECT_EQ(list.ContactIDAt(0), 2);
  EXPECT_EQ(list.ContactIDAt(list.Count() - 1), 9);
  // Reading past the end, deleting zero records and adding a negative contact ID each throw
  // EKivError.
  EXPECT_THROW(list.At(list.Count()), EKivError);
  EXPECT_THROW(list.Delete(0, 0), EKivError);
  EXPECT_THROW(list.Add(1, -1), EKivError);
  EXPECT_THROW(list.RemoveContact(2), EKivError); // not sorted by contact
  // Contact 3 now has records for words 1 and 2; once sorted by contact, RemoveContact drops both,
  // leaving 4 of 6.
  list.Add(2, 3);
  list.SortByContactID();
  list.RemoveContact(3);
  EXPECT_EQ(list.Count(), 4);
}

TEST(SortedRecordList, ManyRecordsAcrossBlocksStaySorted)
{
  TWordMapList list;
  // The word IDs (index times 7919) mod 1000 arrive scattered across three blocks' worth of
  // records, so inserts land inside blocks and at their borders.
  for (int index = 0; index < 3 * TKivSortedRecordList::BlockRecords; ++index)
    list.Add((index * 7919) % 1000, index);
  std::vector<char> more;
  for (int index = 0; index < 1000; ++index) {
    // MergeRecords reads raw 8-byte records: a little-endian word ID, then a little-endian contact
    // ID.
    char record[8];
    qToLittleEndian<qint32>(index % 13, record);
    qToLittleEndian<qint32>(100000 + index, record + 4);
    more.insert(more.end(), record, record + 8);
  }
  list.MergeRecords(more.data(), 1000);
  ASSERT_EQ(list.Count(), 3 * TKivSortedRecordList::BlockRecords + 1000);
  for (int index = 0; index + 1 < list.Count(); ++index)
    ASSERT_LE(list.WordIDAt(index), list.WordIDAt(index + 1));
  // Each of the three contacts has one record, so the count drops by three.
  list.RemoveContacts({100000, 100001, 0});
  EXPECT_EQ(list.Count(), 3 * TKivSortedRecordList::BlockRecords + 997);
}

TEST(WordList, WordsGetIdsOnceAndAreCutToSixteenUnits)
{
  TWordList words;
  EXPECT_EQ(words.AddWord("SMITH"), 1);
  EXPECT_EQ(words.AddWord("JONES"), 2);
  EXPECT_EQ(words.AddWord("SMITH"), 1);
  // Both long words are cut to ABCDEFGHIJKLMNOP before lookup, so the second one gets the first
  // one's ID, 3.
  EXPECT_EQ(words.AddWord("ABCDEFGHIJKLMNOPQRST"), 3);
  EXPECT_EQ(words.AddWord("ABCDEFGHIJKLMNOPXYZ"), 3);
  // Inside a batch, a repeated word or one added before the batch still gets the ID it already
  // has.
  words.BeginBatch();
  EXPECT_EQ(words.AddWord("BROWN"), 4);
  EXPECT_EQ(words.AddWord("BROWN"), 4);
  EXPECT_EQ(words.AddWord("JONES"), 2);
  words.EndBatch();
  EXPECT_EQ(words.Count(), 4);
  // Word and LowerBound use positions in alphabetical order, not IDs; position 2 holds JONES, the
  // first word not below C.
  EXPECT_EQ(words.Word(0), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(words.Word(1), "BROWN");
  EXPECT_EQ(words.LowerBound("C"), 2);
}

TEST(DisplayContactList, TextsAreCutWithDotsAndUnknownContactsShowQuestionMarks)
{
  TDisplayContactList display;
  // The expected texts fit widths of 32 units for FileAs and 12 for state and postal code, with a
  // cut text ending in three dots inside the width: 29 letters plus the dots make 32.
  display.Set(10015, {"Abcdefghijklmnopqrstuvwxyz0123456789", "1 Main St", "Springfield", "Illinois-North", "1234567890123"});
  const TDisplayContactList::TTexts texts = display.Get(10015);
  EXPECT_EQ(texts.FileAs, "Abcdefghijklmnopqrstuvwxyz012...");
  EXPECT_EQ(texts.StreetAddress, "1 Main St");
  EXPECT_EQ(texts.StateProvince, "Illinois-...");
  EXPECT_EQ(texts.PostalCode, "123456789...");
  display.Set(10015, {"Smith", "", "", "", ""});
  EXPECT_EQ(display.Count(), 1);
  EXPECT_EQ(display.Get(10015).FileAs, "Smith");
  EXPECT_EQ(display.Get(4).FileAs, "???");
}

TEST(RecordFiles, BytesAreLittleEndianUtf16RecordsInOrder)
{
  QTemporaryDir folder;
  TWordList words;
  words.AddWord(QStringLiteral("B\u00C9"));
  words.AddWord(QStringLiteral("A"));
  const QString path = folder.filePath("words");
  words.SaveToFile(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Each word record is 36 bytes: 16 UTF-16 units padded with zeros, then a 4-byte word ID.
  // Records go in word order, so A with ID 2 comes before BÉ with ID 1, and É's low byte 0xC9
  // lands at offset 38.
  QByteArray expected(72, '\0');
  expected[0] = 'A';
  expected[32] = 2; // WordID 2
  expected[36] = 'B';
  expected[38] = char(0xC9);
  expected[68] = 1;
  EXPECT_EQ(file.readAll().toHex(), expected.toHex());
  file.close();

  TDisplayContactList display;
  // A display record is the ID as 4 little-endian bytes, then FileAs, street, city, state and
  // postal code in 64, 56, 32, 24 and 24 bytes, 204 bytes in all.
  display.Set(0x01020304, {"F", "S", "C", "P", "Z"});
  display.SaveToFile(folder.filePath("display"));
  QFile displayFile(folder.filePath("display"));
  ASSERT_TRUE(displayFile.open(QIODevice::ReadOnly));
  const QByteArray bytes = displayFile.readAll();
  ASSERT_EQ(bytes.size(), 204);
  EXPECT_EQ(bytes.left(6).toHex(), "040302014600");
  EXPECT_EQ(bytes.at(4 + 64), 'S');
  EXPECT_EQ(bytes.at(4 + 64 + 56), 'C');
  EXPECT_EQ(bytes.at(4 + 64 + 56 + 32), 'P');
  EXPECT_EQ(bytes.at(4 + 64 + 56 + 32 + 24), 'Z');

  TWordList loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.Word(1), QStringLiteral("B\u00C9"));
  EXPECT_EQ(loaded.AddWord("C"), 3); // after the largest stored ID
  EXPECT_THROW(loaded.LoadFromFile(folder.filePath("missing")), EKivError);
  // 71 bytes is not a whole number of 36-byte records, so the load throws.
  QFile::resize(path, 71);
  EXPECT_THROW(loaded.LoadFromFile(path), EKivError);
}

// A cache filled directly, without a database.
class SearchIndex : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // All four contacts go into the cache in one indexing pass; the last has only its seventh name
    // slot filled.
    cache.BeginIndexing(false);
    Index(10015, {"John", "", "Smith"}, "12 Elm Street", "Springfield");
    Index(10026, {"Jane", "", "Smythe"}, "3 Oak Road", "Shelbyville");
    Index(10037, {"Mary", "", "Jones"}, "12 Elm Street", "Capital City");
    Index(10048, {"", "", "", "", "", "", "O'Brien & Sons"}, "", "");
    cache.EndIndexing();
  }
  void Index(int contactID, const QStringList &names, const QString &street, const QString &city)
  {
    // FileAs is family name, comma and given name from slots 2 and 0; value() gives an empty
    // string for a slot the list lacks.
    cache.IndexRow({contactID, false, names.value(2) + QStringLiteral(", ") + names.value(0), names, street, city, {}, {}});
  }
  // "ContactID:rank" of every result, best first.
  QStringList Ranks(const QString &name, const QString &address, bool matchAny)
  {
    TContactPointList result;
    // The maximum score comes back with the points so that TopHits can turn points into ranks.
    const int maxScore = cache.SearchCached(name, address, matchAny, result);
    QStringList ranks;
    for (const TContactSearchHit &hit : cache.TopHits(result, maxScore, 50))
      ranks << QStringLiteral("%1:%2").arg(hit.ContactID).arg(hit.Rank);
    return ranks;
  }

  TVantoContactSearchCache cache;
};

TEST_F(SearchIndex, PrefixesScoreByTheLengthTheyShare)
{
  // smith has a maximum of 6: SMITH shares 5 letters for 6 points (100), SMYTHE 2 for 3 (50), SONS
  // 1 for 2 (33). The contact ID is indexed as a name word, so other IDs share 100 with 10015 for
  // 4 points, 67. The long word is cut to SMITHSONIANINSTI, a maximum of 17, and SMITH's 6 points
  // give 35.
  const struct {
    const char *name, *address;
    bool matchAny;
    QStringList ranks;
  } cases[] = {
      {"smith", "", true, {"10015:100", "10026:50", "10048:33"}},             // SMYTHE shares SM, SONS S
      {"jo sm", "", true, {"10015:100", "10026:83", "10037:50", "10048:33"}}, // JANE shares J
      {"jo sm", "", false, {"10015:100", "10026:83"}},                        // narrowly: both words must reach
      {"10015", "", true, {"10015:100", "10026:67", "10037:67", "10048:67"}},
      {"0010015", "", false, {"10015:100", "10026:67", "10037:67", "10048:67"}},
      {"", "elm", true, {"10015:100", "10037:100"}}, // the address seeds the results
      {"mary", "elm", false, {"10037:100"}},
      {"obrien", "", true, {"10048:100"}}, // the run-together form
      {"brien", "", true, {"10048:100"}},
      {"smithsonianinstitutexyz", "", true, {"10015:35", "10026:18", "10048:12"}}, // cut to 16
      {"--- ,,,", "!?", true, {}},
      {"zzz", "", true, {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Ranks(c.name, c.address, c.matchAny), c.ranks) << c.name << " / " << c.address;
}

TEST_F(SearchIndex, ReindexingAContactReplacesItsWordsAndDeletingRemovesIt)
{
  // In this pass 10015's words are replaced and the row flagged as deleted takes 10026 out of the
  // index and the display list.
  cache.BeginIndexing(true);
  Index(10015, {"John", "", "Miller"}, "", "");
  cache.IndexRow({10026, true, {}, {}, {}, {}, {}, {}});
  cache.EndIndexing();
  EXPECT_EQ(Ranks("smith", "", true), QStringList({"10048:33"}));
  // miller has a maximum of 7, and MARY's shared M gives 10037 2 points, 29.
  EXPECT_EQ(Ranks("miller", "", true), QStringList({"10015:100", "10037:29"}));
  EXPECT_EQ(cache.Display().Get(10026).FileAs, "???");
}

TEST_F(SearchIndex, DuplicateCheckWidensUntilAMatchReachesTheThreshold)
{
  const struct {
    const char *what;
    TDuplicateCandidate candidate;
    int bestRank;
  } cases[] = {
      {"same names and address", {"John", "", "Smith", "", "", "", "12 Elm Street", "Springfield", "", ""}, 100},
      // A different address: the names alone still find him.
      {"moved house", {"John", "Q", "Smith", "", "", "", "99 Pine Road", "Ogdenville", "", ""}, 100},
      {"only an address", {"", "", "", "", "", "", "3 Oak Road", "Shelbyville", "", ""}, 100},
      {"nobody like it", {"Zed", "", "Zulu", "", "", "", "", "", "", ""}, 0},
      {"nothing typed", {}, 0},
  };
  for (const auto &c : cases) {
    // The moved-house case shows the names alone reach 100 when the address matches nobody; an
    // empty candidate finds nothing and gives 0.
    const TDuplicateSearch search = FindDuplicatesCached(cache, c.candidate);
    EXPECT_EQ(search.BestRank, c.bestRank) << c.what;
    EXPECT_EQ(search.Found(DuplicateThreshold), c.bestRank >= 80) << c.what;
  }
}

} // namespace
