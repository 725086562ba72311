/*
 * Tests the in-memory dataset: cursor moves, sorting, posting, deleting, refreshing, filtering,
 * searching, bookmarks, field validation and link notifications. The Names fixture opens a table
 * with a Name and a Number field and adds records with Append, SetValue and Post. Column reads
 * every row through RecordValue, whose row index follows the current sort and filter, without
 * moving the cursor. The parameterised suites check the text sort order, that a move first posts a
 * pending record, and that Locate gives the same record by linear search and by binary search on a
 * sorted dataset.
 */
#include "KivVCL/KivDataLink.h"
#include "KivVCL/KivVarArrayDataSet.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// An in-memory dataset of names and numbers.
class Names : public ::testing::Test
{
protected:
  void SetUp() override
  {
    data.AddFieldDef(QStringLiteral("Name"), ftWideString, 50);
    data.AddFieldDef(QStringLiteral("Number"), ftInteger);
    data.Open();
  }

  // Each Add posts at once, so the cursor ends on the new record in browse state.
  void Add(const QVariant &name, const QVariant &number = QVariant())
  {
    data.Append();
    data.FieldByName(QStringLiteral("Name")).SetValue(name);
    data.FieldByName(QStringLiteral("Number")).SetValue(number);
    data.Post();
  }

  // Null is shown as "<null>" so that it differs from an empty text.
  QStringList Column(const QString &field = QStringLiteral("Name"))
  {
    QStringList values;
    for (int row = 0; row < data.RecordCount(); ++row) {
      // RecordValue takes a field index, so the name is resolved through FieldByName first.
      const QVariant value = data.RecordValue(row, data.FieldByName(field).Index());
      values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
    }
    return values;
  }

  QString Current() { return data.FieldByName(QStringLiteral("Name")).AsString(); }

  TKivVarArrayDataSet data;
};

TEST_F(Names, SortedPostsKeepTheOrderAndEqualKeysGoFirst)
{
  // Posting into a sorted set places the record among equal keys ahead of them: "B" is posted
  // after "b" and lands before it, since both fold to the same key.
  data.SetSort(QStringLiteral("Name"));
  Add("b");
  Add("a");
  Add("B");
  EXPECT_EQ(Column(), QStringList({"a", "B", "b"}));
  EXPECT_EQ(Current(), "B");
  // RecNo counts from 1: "B" is the second record.
  EXPECT_EQ(data.RecNo(), 2);

  // An edit moves the record to its new place and the cursor with it.
  data.First();
  data.Edit();
  data.FieldByName("Name").SetValue("c");
  // Renaming "a" to "c" moves the record to the end, and RecNo follows it to 3.
  data.Post();
  EXPECT_EQ(Column(), QStringList({"B", "b", "c"}));
  EXPECT_EQ(data.RecNo(), 3);
}

TEST_F(Names, UnsortedInsertGoesBeforeTheCurrentRecordAndAppendToTheEnd)
{
  Add("x");
  Add("y");
  data.First();
  // Insert places the new record before the current one, here the first; Append adds at the end.
  data.Insert();
  data.FieldByName("Name").SetValue("w");
  data.Post();
  Add("z");
  EXPECT_EQ(Column(), QStringList({"w", "x", "y", "z"}));
}

TEST_F(Names, NullSortsFirst)
{
  Add("m", 2);
  Add(QVariant(), 1);
  Add("a", 3);
  data.SetSort("Name");
  EXPECT_EQ(Column(), QStringList({"<null>", "a", "m"}));
  // By Number the order is 1, 2, 3, which here puts the record with the Null name first.
  data.SetSort("Number");
  EXPECT_EQ(Column(), QStringList({"<null>", "m", "a"}));
}

// The sort orders texts by their case-folded UTF-16 units, keeps storage order among equal
// keys and puts Null first. Most comparisons are decided by a few characters after those
// that all texts share: the cases put the difference before, inside and after that window.
struct SortCase {
  const char *Name;
  QVariantList Names;      // in storage order
  QStringList Expected;  // in sorted order, "<null>" for Null
};

void PrintTo(const SortCase &c, std::ostream *os) { *os << c.Name; }

class SortingTexts : public Names, public ::testing::WithParamInterface<SortCase>
{
};

// The records are stored first and sorted afterwards, so equal keys keep their storage order.
TEST_P(SortingTexts, OrdersAsTheCaseFoldedTexts)
{
  for (const QVariant &name : GetParam().Names)
    Add(name);
  data.SetSort("Name");
  EXPECT_EQ(Column(), GetParam().Expected);
}

// Worked examples. Folded, "prefix-common-part-1" comes before "...-10", which comes before
// "...-2", because a shorter text sorts first and '1' is below '2'. 'Ä' folds to U+00E4, which is
// above 'z' and below 'é' (U+00E9), so "Ärger" follows "zebra" and comes before "Éclair".
// "mueller" sorts before "muller" ('e' is below 'l'), and 'ü' (U+00FC) follows both.
INSTANTIATE_TEST_SUITE_P(
    DataSet, SortingTexts,
    ::testing::Values(
        SortCase{"EqualKeysKeepStorageOrder", {"b", "B", "a", "A", "b"}, {"a", "A", "b", "B", "b"}},
        SortCase{"NullFirstThenShorterTexts", {"ab", QVariant(), "a", "", "abc"}, {"<null>", "", "a", "ab", "abc"}},
        SortCase{"SharedPrefixLongerThanTheWindow",
                 {"Prefix-Common-Part-2", "prefix-common-part-10", "PREFIX-COMMON-PART-1"},
                 {"PREFIX-COMMON-PART-1", "prefix-common-part-10", "Prefix-Common-Part-2"}},
        SortCase{"DifferenceAfterTheWindow", {"key:abcdefgh2", "key:", "KEY:ABCDEFGH1", "key:abcdefgh"},
                 {"key:", "key:abcdefgh", "KEY:ABCDEFGH1", "key:abcdefgh2"}},
        SortCase{"OneTextIsThePrefixOfAllOthers", {"Gadget 10", "gadget", "Gadget 9", "GADGET 1"}, {"gadget", "GADGET 1", "Gadget 10", "Gadget 9"}},
        SortCase{"LettersBeyondAsciiFoldAndFollowAscii", {"Ärger", "zebra", "ärger", "Apfel", "Éclair", "éclair"},
                 {"Apfel", "zebra", "Ärger", "ärger", "Éclair", "éclair"}},
        SortCase{"AsciiAndOtherTextsSharingAPrefix", {"Müller", "MUELLER", "mueller", "Muller"}, {"MUELLER", "mueller", "Muller", "Müller"}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Sorting by Name then Number breaks ties by number: the three "a" records go Null, -3, 10, and
// the equal keys "B" and "b" go 1, 2. Number alone sorts numerically, so 10 comes after 2.
TEST_F(Names, SortBySeveralFieldsAndNumbers)
{
  for (const auto &[name, number] : std::vector<std::pair<const char *, QVariant>>{
           {"b", 2}, {"a", 10}, {"B", 1}, {"a", QVariant()}, {"a", -3}})
    Add(name, number);
  data.SetSort("Name;Number");
  EXPECT_EQ(Column(), QStringList({"a", "a", "a", "B", "b"}));
  EXPECT_EQ(Column("Number"), QStringList({"<null>", "-3", "10", "1", "2"}));
  data.SetSort("Number");
  EXPECT_EQ(Column("Number"), QStringList({"<null>", "-3", "1", "2", "10"}));
}

TEST_F(Names, DeletingTheLastRecordLeavesAnEmptyConsistentCursor)
{
  // With no records left, RecNo is 0, Bof and Eof are both true, fields read Null and there is no
  // bookmark. The moves below change nothing, and a second Delete throws.
  Add("only");
  data.Delete();
  EXPECT_TRUE(data.IsEmpty());
  EXPECT_EQ(data.RecordCount(), 0);
  EXPECT_EQ(data.RecNo(), 0);
  EXPECT_TRUE(data.Bof());
  EXPECT_TRUE(data.Eof());
  EXPECT_TRUE(data.FieldByName("Name").IsNull());
  EXPECT_EQ(data.GetBookmark(), nullptr);
  data.Next();
  data.Prior();
  data.First();
  data.Last();
  EXPECT_TRUE(data.Eof());
  EXPECT_EQ(data.State(), dsBrowse);
  EXPECT_EQ(ErrorOf([&] { data.Delete(); }), "Cannot perform this operation on an empty dataset");
  Add("again");
  EXPECT_EQ(Column(), QStringList({"again"}));
  EXPECT_EQ(Current(), "again");
}

TEST_F(Names, DeletingInTheMiddleKeepsTheIndexAndAtTheEndMovesBack)
{
  for (const char *name : {"a", "b", "c"})
    Add(name);
  // The second record ("b") is deleted, and the same index now holds "c". Deleting "c", the last
  // record, moves the cursor back to "a".
  data.SetRecNo(2);
  data.Delete();
  EXPECT_EQ(Current(), "c");
  data.Delete();
  EXPECT_EQ(Current(), "a");
}

TEST_F(Names, NavigationFlags)
{
  for (const char *name : {"a", "b"})
    Add(name);
  QStringList seen;
  // Eof turns true only when Next is called on the last record, so the loop visits both records
  // and the cursor stays on "b".
  for (data.First(); !data.Eof(); data.Next())
    seen << Current();
  EXPECT_EQ(seen, QStringList({"a", "b"}));
  EXPECT_EQ(Current(), "b");
  seen.clear();
  for (data.Last(); !data.Bof(); data.Prior())
    seen << Current();
  EXPECT_EQ(seen, QStringList({"b", "a"}));
}

// Moving away from a pending edit or insert posts it first and then moves from where the
// posted record now stands, not from where the cursor stood before the post.
struct PendingMoveCase {
  const char *Name;
  const char *Sort;
  QStringList Start;  // records, in storage order
  int StartRecNo;     // the record edited (0: a new record is appended)
  const char *Value;  // the value posted
  void (TKivDataSet::*Move)();
  QStringList Order;  // the records after the post
  const char *Current;
  bool Bof, Eof;
};

void PrintTo(const PendingMoveCase &c, std::ostream *os) { *os << c.Name; }

class PendingMove : public ::testing::TestWithParam<PendingMoveCase>
{
};

TEST_P(PendingMove, PostsFirstAndMovesFromThePostedRecord)
{
  const PendingMoveCase &c = GetParam();
  TKivVarArrayDataSet data;
  data.AddFieldDef(QStringLiteral("Name"), ftWideString, 50);
  data.Open();
  for (const QString &name : c.Start) {
    data.Append();
    data.Field(0).SetValue(name);
    data.Post();
  }
  // The sort is set after the records are stored; "" keeps storage order.
  data.SetSort(QString::fromLatin1(c.Sort));
  // StartRecNo counts from 1; 0 means a new record is appended instead of editing one.
  if (c.StartRecNo > 0) {
    data.SetRecNo(c.StartRecNo);
    data.Edit();
  } else {
    data.Append();
  }
  data.Field(0).SetValue(QString::fromLatin1(c.Value));
  (data.*c.Move)();
  QStringList order;
  for (int row = 0; row < data.RecordCount(); ++row)
    order << data.RecordValue(row, 0).toString();
  EXPECT_EQ(data.State(), dsBrowse);
  EXPECT_EQ(order, c.Order);
  EXPECT_EQ(data.Field(0).AsString(), c.Current);
  EXPECT_EQ(data.Bof(), c.Bof);
  EXPECT_EQ(data.Eof(), c.Eof);
}

// Worked example: NextAfterAnEditMovedForward renames "a" to "bb" in a, b, c, d. After the post
// the order is b, bb, c, d, with the posted record second, so Next lands on "c". Moving from the
// cursor's old position would give "bb" instead.
INSTANTIATE_TEST_SUITE_P(DataSet, PendingMove,
                         ::testing::Values(
                             PendingMoveCase{"NextAfterAnEditMovedToTheEnd", "Name", {"a", "b", "c"}, 1, "z", &TKivDataSet::Next,
                                             {"b", "c", "z"}, "z", false, true},
                             PendingMoveCase{"PriorAfterAnEditMovedToTheStart", "Name", {"a", "b", "c"}, 3, "0", &TKivDataSet::Prior,
                                             {"0", "a", "b"}, "0", true, false},
                             PendingMoveCase{"NextAfterAnEditMovedForward", "Name", {"a", "b", "c", "d"}, 1, "bb", &TKivDataSet::Next,
                                             {"b", "bb", "c", "d"}, "c", false, false},
                             PendingMoveCase{"LastAfterAnAppend", "", {"a", "b"}, 0, "c", &TKivDataSet::Last,
                                             {"a", "b", "c"}, "c", false, true},
                             PendingMoveCase{"NextAfterAnAppend", "", {"a", "b"}, 0, "c", &TKivDataSet::Next,
                                             {"a", "b", "c"}, "c", false, true},
                             PendingMoveCase{"FirstAfterAnInsertSortedFirst", "Name", {"b", "c"}, 0, "a", &TKivDataSet::First,
                                             {"a", "b", "c"}, "a", true, false}),
                         [](const auto &info) { return std::string(info.param.Name); });

// Storage whose records can be removed behind the dataset's back.
class Shrinking : public TKivVarArrayDataSet
{
public:
  // Erases a record from the underlying storage without telling the dataset, which notices only on
  // Refresh.
  void DropFromStorage(int index) { Storage().erase(Storage().begin() + index); }
};

TEST(DataSet, RefreshAfterTheCurrentRecordWasRemovedKeepsTheIndex)
{
  Shrinking data;
  data.AddFieldDef("Name", ftWideString);
  data.Open();
  for (const char *name : {"a", "b", "c"}) {
    data.Append();
    data.Field(0).SetValue(name);
    data.Post();
  }
  data.SetRecNo(2);
  // The record at RecNo 2 ("b") is removed; Refresh keeps index 2, which now holds "c".
  data.DropFromStorage(1);
  data.Refresh();
  EXPECT_EQ(data.RecNo(), 2);
  EXPECT_EQ(data.Field(0).AsString(), "c");
  // Storage is left with only "a", so index 2 is past the end and the cursor restarts at record 1.
  data.DropFromStorage(1);
  data.Refresh();
  EXPECT_EQ(data.RecNo(), 1) << "an index past the end starts again at the first record";
}

TEST(DataSet, AFilterThatFailsOnARefreshLeavesNoFreedRecordsBehind)
{
  Shrinking data;
  data.AddFieldDef("Name", ftWideString);
  data.Open();
  for (const char *name : {"a", "b", "c"}) {
    data.Append();
    data.Field(0).SetValue(name);
    data.Post();
  }
  bool fail = false;
  data.SetOnFilterRecord([&](TKivDataSet &) {
    if (fail)
      throw EKivError("filter failed");
    return true;
  });
  data.SetFiltered(true);
  // Dropping index 2 before index 0 keeps the second index valid; only "b" remains in storage.
  data.DropFromStorage(2);
  data.DropFromStorage(0);
  fail = true;
  EXPECT_EQ(ErrorOf([&] { data.Refresh(); }), "filter failed");
  // After the filter throws midway, the list must hold at most the one surviving record.
  EXPECT_LE(data.RecordCount(), 1) << "the list must not keep the handles of the freed records";
  fail = false;
  data.Refresh();
  EXPECT_EQ(data.RecordCount(), 1);
  EXPECT_EQ(data.Field(0).AsString(), "b");
}

TEST_F(Names, FilterTextIsRefusedAndChangesNothing)
{
  Add("a");
  Add("b");
  data.SetFiltered(true);
  // The filter text is refused while filtering is on, and the filter and rows stay as they were.
  EXPECT_EQ(ErrorOf([&] { data.SetFilter("Name = 'a'"); }), "TKivDataSet.Filter property is not supported yet.");
  EXPECT_EQ(data.Filter(), "");
  EXPECT_EQ(Column(), QStringList({"a", "b"}));

  // A filter text set while filtering is off fails when filtering is switched on.
  data.SetFiltered(false);
  // With filtering off the text is accepted, but switching filtering on then throws and Filtered
  // stays false.
  data.SetFilter("x");
  EXPECT_THROW(data.SetFiltered(true), EKivError);
  EXPECT_FALSE(data.Filtered());
}

TEST_F(Names, OnFilterRecordKeepsTheAcceptedRecords)
{
  for (int n = 1; n <= 5; ++n)
    Add(QString::number(n), n);
  // The callback keeps records with odd numbers, and only while Filtered is true.
  data.SetOnFilterRecord([](TKivDataSet &set) { return set.FieldByName("Number").AsInteger() % 2 == 1; });
  EXPECT_EQ(Column().size(), 5) << "not filtered until Filtered is set";
  data.SetFiltered(true);
  EXPECT_EQ(Column(), QStringList({"1", "3", "5"}));
  data.SetFiltered(false);
  EXPECT_EQ(Column().size(), 5);
}

TEST_F(Names, UnknownSortFieldClearsTheSortAndFails)
{
  Add("a");
  // An unknown field throws and also clears any sort, leaving it empty.
  EXPECT_EQ(ErrorOf([&] { data.SetSort("Nonesuch"); }), "Field 'Nonesuch' not found");
  EXPECT_EQ(data.Sort(), "");
}

TEST_F(Names, BookmarksAreRecordsAndVanishWithThem)
{
  Add("a");
  Add("b");
  data.First();
  const auto mark = data.GetBookmark();
  data.Last();
  const auto last = data.GetBookmark();
  // A bookmark that comes earlier compares below a later one.
  EXPECT_LT(data.CompareBookmarks(mark, last), 0);
  data.GotoBookmark(mark);
  EXPECT_EQ(Current(), "a");
  data.Delete();
  // Once its record is deleted, the bookmark cannot be reached and throws.
  EXPECT_EQ(ErrorOf([&] { data.GotoBookmark(mark); }), "Bookmark not found.");
}

TEST_F(Names, RequiredFieldNeedsAValue)
{
  // Closing and reopening gives a clean state before the field is made required.
  data.Close();
  data.Open();
  data.FieldByName("Number").SetRequired(true);
  data.Append();
  data.FieldByName("Name").SetValue("x");
  // Post throws and the record stays in insert state, so the value can still be set and posted
  // again.
  EXPECT_EQ(ErrorOf([&] { data.Post(); }), "Field 'Number' must have a value");
  EXPECT_EQ(data.State(), dsInsert);
}

TEST_F(Names, InvalidValueIsRefusedWithAMessage)
{
  data.Append();
  // Text is converted to the field's type: "twelve" throws, while " 12" with a leading space gives
  // 12.
  EXPECT_THROW(data.FieldByName("Number").SetValue("twelve"), EKivError);
  data.FieldByName("Number").SetValue(" 12");
  EXPECT_EQ(data.FieldByName("Number").Value(), QVariant(12));
}

struct LocateCase {
  const char *name;
  const char *sort;
  const char *fields;
  QVariant key;
  TLocateOptions options;
  const char *expected;  // the found record's name, or nullptr
};

class Locating : public Names, public ::testing::WithParamInterface<LocateCase>
{
};

TEST_P(Locating, FindsTheFirstMatchingRecord)
{
  const LocateCase &c = GetParam();
  for (const auto &[name, number] : std::vector<std::pair<const char *, int>>{
           {"O'Brien", 1}, {"obrien", 2}, {"Smith", 3}, {"smith", 4}, {"Smithers", 5}, {"Sm", 6}})
    Add(name, number);
  data.SetSort(c.sort);
  data.First();
  const bool found = data.Locate(c.fields, c.key, c.options);
  EXPECT_EQ(found, c.expected != nullptr);
  if (c.expected) {
    EXPECT_EQ(Current(), c.expected);
  }
}

// Each case runs unsorted (linear search) and sorted by the key (binary search).
std::vector<LocateCase> LocateCases()
{
  // Options 0 mean an exact, case-sensitive match. A partial key matches record texts that begin
  // with it, so "SMITHE" ignoring case finds "Smithers". When sorted, "Smith" and "smith" keep
  // storage order, so both searches find "Smith" first for the case-insensitive key.
  const std::vector<LocateCase> base = {
      {"Apostrophe", "", "Name", "O'Brien", 0, "O'Brien"},
      {"ExactCase", "", "Name", "smith", 0, "smith"},
      {"CaseInsensitive", "", "Name", "SMITH", loCaseInsensitive, "Smith"},
      {"CaseSensitiveMiss", "", "Name", "SMITH", 0, nullptr},
      {"PartialKeyFindsTextsThatBeginWithTheKey", "", "Name", "Smith", loPartialKey, "Smith"},
      {"PartialKeyRespectsCase", "", "Name", "smi", loPartialKey, "smith"},
      {"PartialKeyIgnoringCase", "", "Name", "SMITHE", loPartialKey | loCaseInsensitive, "Smithers"},
      {"PartialKeyIsNotAPrefixOfTheRecord", "", "Name", "Smz", loPartialKey, nullptr},
      {"Number", "", "Number", 5, 0, "Smithers"},
      {"SeveralFields", "", "Name;Number", QVariantList{"smith", 4}, 0, "smith"},
      {"SeveralFieldsMiss", "", "Name;Number", QVariantList{"smith", 3}, 0, nullptr},
  };
  std::vector<LocateCase> cases = base;
  // Static, so the names outlive this call while the cases keep c_str pointers into them. The
  // reserve stops the vector from reallocating, which could move short strings and invalidate
  // pointers already taken.
  static std::vector<std::string> names;
  names.reserve(base.size() * 2);
  for (LocateCase c : base) {
    names.push_back(std::string(c.name) + "Sorted");
    c.name = names.back().c_str();
    // Sorting by the searched fields makes Locate use its binary search.
    c.sort = c.fields;
    cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(DataSet, Locating, ::testing::ValuesIn(LocateCases()),
                         [](const ::testing::TestParamInfo<LocateCase> &info) { return std::string(info.param.name); });

TEST_F(Names, LookupAnswersWithoutMoving)
{
  Add("a", 1);
  Add("b", 2);
  data.First();
  // One result field gives a single value and several give a list; a missing key gives Null. The
  // cursor stays on "a".
  EXPECT_EQ(data.Lookup("Number", 2, "Name"), QVariant("b"));
  EXPECT_EQ(data.Lookup("Number", 2, "Name;Number"), QVariant(QVariantList{"b", 2}));
  EXPECT_TRUE(data.Lookup("Number", 9, "Name").isNull());
  EXPECT_EQ(Current(), "a");
}

// Counts what the dataset tells its links.
struct CountingLink : TKivDataLink {
  int changed = 0, scrolled = 0, active = 0;
  void DataSetChanged() override { ++changed; }
  void DataSetScrolled() override { ++scrolled; }
  void ActiveChanged() override { ++active; }
};

TEST_F(Names, DisabledControlsHearOneChangeAtTheEnd)
{
  CountingLink link;
  link.SetDataSet(&data);
  // While controls are disabled the link hears nothing. EnableControls then sends a single change,
  // and after that each move notifies again.
  data.DisableControls();
  Add("a");
  Add("b");
  data.First();
  EXPECT_EQ(link.changed + link.scrolled, 0);
  data.EnableControls();
  EXPECT_EQ(link.changed, 1);
  data.Next();
  EXPECT_EQ(link.scrolled, 1);
}

} // namespace
