/*
 * Tests reading and writing CSV text through TKivCSVTable, TKivCSVParser and the CSV, clipboard
 * and temporary-file helpers. The CsvFiles fixture writes raw bytes into a scratch folder and
 * loads them into its table. It then flattens the result into field names and "|"-joined records,
 * so each parameterized ParseCase only compares two string lists. Other tests call the helpers
 * directly and check exact error texts through ErrorOf, so those messages are part of what is
 * tested. The temporary-file tests create files and folders through the helpers and check that
 * DeleteTempFiles removes them.
 */
#include "KivVCL/CSVUtils.h"
#include "KivVCL/KivCSVParser.h"
#include "KivVCL/KivTempFiles.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Writes bytes to a file in a scratch folder and reads them as a CSV table.
class CsvFiles : public ::testing::Test
{
protected:
  // Overwrites any earlier file of that name. An open failure is only recorded by EXPECT, so the
  // path is still returned. QFile closes and flushes when it goes out of scope, before the caller
  // reads the file.
  QString Write(const QByteArray &bytes, const QString &name = QStringLiteral("in.csv"))
  {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // The header mode has to be set before LoadFromFile, because it decides whether the first line
  // becomes field names or the first record.
  void Load(const QByteArray &bytes, bool header = true)
  {
    table.SetHasHeaderRow(header);
    table.LoadFromFile(Write(bytes));
  }

  // Field names in column order, including generated ones such as "Field2".
  QStringList Names()
  {
    QStringList names;
    for (int i = 0; i < table.FieldCount(); ++i)
      names << table.Field(i).FieldName();
    return names;
  }

  // Every record as its cells joined by "|".
  QStringList Rows()
  {
    // Each record reads all FieldCount columns, so padded cells show as empty text between bars:
    // one value in three columns gives "1||".
    QStringList rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
      QStringList cells;
      for (int i = 0; i < table.FieldCount(); ++i)
        cells << table.RecordValue(row, i).toString();
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }

  // Removed with its contents when the fixture is destroyed, so every test starts with an empty
  // folder.
  QTemporaryDir folder;
  TKivCSVTable table;
};

// One case: name becomes the test name, and fields and rows are what Names() and Rows() must
// return after loading bytes with the given header mode.
struct ParseCase {
  const char *name;
  QByteArray bytes;
  bool header;
  QStringList fields;
  QStringList rows;
};

class CsvParsing : public CsvFiles, public ::testing::WithParamInterface<ParseCase>
{
};

TEST_P(CsvParsing, GivesTheseFieldsAndRecords)
{
  const ParseCase &c = GetParam();
  Load(c.bytes, c.header);
  EXPECT_EQ(Names(), c.fields);
  EXPECT_EQ(Rows(), c.rows);
}

// Encodes text as UTF-16 after a byte order mark, writing each code unit as two bytes in the
// chosen order. For "a" (0x0061), little-endian gives FF FE 61 00 and big-endian gives FE FF 00
// 61.
QByteArray Utf16(const QString &text, bool bigEndian)
{
  QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
  for (QChar c : text) {
    const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
    bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
  }
  return bytes;
}

// One CRLF-terminated line of three names in three scripts, so every encoding case must yield the
// same three non-ASCII values.
const QString Names3 = QString::fromUtf8("Søren,Жанна,中文\r\n");

// The name generator turns each ParseCase::name into the test name, so every name must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvParsing,
    ::testing::Values(
        ParseCase{"HeaderRow", "a,b\r\n1,2\r\n", true, {"a", "b"}, {"1|2"}},
        ParseCase{"NoHeaderRow", "a,b\r\n1,2\r\n", false, {"Field1", "Field2"}, {"a|b", "1|2"}},
        ParseCase{"EmptyAndRepeatedNames", "x,,x\r\n", true, {"x", "Field2", "Field3"}, {}},
        ParseCase{"FieldNumberAlreadyTaken", "Field2,,\"\"\r\n", true, {"Field2", "Field3", "Field4"}, {}},
        ParseCase{"FieldNumbersTakenByHeaderNames", "Field3,Field4,,\n1,2,3,4,5\n", true, {"Field3", "Field4", "Field5", "Field6", "Field7"}, {"1|2|3|4|5"}},
        ParseCase{"NamesMatchWithoutLetterCase", "FIELD2,,field3,X,x\n", true, {"FIELD2", "Field3", "Field4", "X", "Field5"}, {}},
        ParseCase{"DoubledQuotes", "h\r\n\"he said \"\"hi\"\"\"\r\n", true, {"h"}, {"he said \"hi\""}},
        ParseCase{"SeparatorAndLineBreakInQuotes", "a,b\r\n\"1,\r\n2\",x\r\n", true, {"a", "b"}, {"1,\r\n2|x"}},
        ParseCase{"QuoteInsideAnUnquotedField", "a\nab\"c\n", true, {"a"}, {"ab\"c"}},
        ParseCase{"LongerRowAddsColumnsAndPadsEarlierRecords", "a\n1\n2,3,4\n", true, {"a", "Field2", "Field3"}, {"1||", "2|3|4"}},
        ParseCase{"ShortRowIsPadded", "a,b,c\n1\n", true, {"a", "b", "c"}, {"1||"}},
        ParseCase{"BlankLineBetweenGivesAnEmptyRecord", "a,b\n1,2\n\n3,4\n\n\n", true, {"a", "b"}, {"1|2", "|", "3|4"}},
        ParseCase{"CrAloneEndsALine", "a\r1\r", true, {"a"}, {"1"}},
        ParseCase{"OtherSeparatorIsText", "a;b\n", true, {"a;b"}, {}},
        ParseCase{"LastLineEndsAtItsLastSeparator", "a,b\n1,2\n3,4", true, {"a", "b"}, {"1|2", "3|"}},
        ParseCase{"Utf16LittleEndian", Utf16(Names3, false), false, {"Field1", "Field2", "Field3"}, {QString::fromUtf8("Søren|Жанна|中文")}},
        ParseCase{"Utf16BigEndian", Utf16(Names3, true), false, {"Field1", "Field2", "Field3"}, {QString::fromUtf8("Søren|Жанна|中文")}},
        ParseCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + Names3.toUtf8(), false, {"Field1", "Field2", "Field3"}, {QString::fromUtf8("Søren|Жанна|中文")}},
        ParseCase{"Utf8WithoutByteOrderMark", Names3.toUtf8(), false, {"Field1", "Field2", "Field3"}, {QString::fromUtf8("Søren|Жанна|中文")}},
        ParseCase{"SingleBytesWhenNotUtf8", "S\xF8ren,x\n", false, {"Field1", "Field2"}, {QString::fromUtf8("Søren|x")}},
        ParseCase{"TwoByteFileIsSingleByteText", "a\n", true, {"a"}, {}}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// A file holding nothing but a byte order mark is too short to be taken as UTF-16.
TEST_F(CsvFiles, TwoByteFileWithAByteOrderMarkYieldsNoField)
{
  QStringList seen;
  TKivCSVParser parser;
  parser.OnField = [&](int, int, const QString &text) { seen << text; };
  const QString text = DecodeTextFile("\xFF\xFE");
  EXPECT_EQ(text, QString::fromLatin1("\xFF\xFE")) << "read as single bytes";
  // No line break ends the text, so the parser reports no field at all.
  parser.Parse(text, u',');
  EXPECT_TRUE(seen.isEmpty());
  // Through the table the same bytes give zero columns, so opening fails and the table stays
  // closed.
  EXPECT_EQ(ErrorOf([&] { Load("\xFF\xFE"); }), "TKivDataSet.InternalOpen: FieldCount must be greater than zero.");
  EXPECT_FALSE(table.Active());
}

// With a limit of 8: named is 4, the header names are Field5 to Field8, then 4 bare separators
// follow. The unnamed columns become Field9 to Field12, so Field(4) is Field9 (2*4+1) and Field(7)
// is Field12 (4+8).
TEST_F(CsvFiles, UnnamedColumnsSkipTheNumbersHeaderNamesTook)
{
  // As many columns as a dataset holds: the first half named with the numbers the second,
  // unnamed half would get, so each unnamed column is named past all of them.
  const int limit = TKivDataSet::MaxFieldCount;
  const int named = limit / 2;
  QByteArray header;
  for (int number = named + 1; number <= 2 * named; ++number)
    header += "Field" + QByteArray::number(number) + ',';
  header += QByteArray(limit - named, ',') + '\n';  // N separators end N fields
  Load(header);
  ASSERT_EQ(table.FieldCount(), limit);
  EXPECT_EQ(table.Field(named).FieldName(), "Field" + QString::number(2 * named + 1));
  EXPECT_EQ(table.Field(limit - 1).FieldName(), "Field" + QString::number(named + limit));
}

TEST_F(CsvFiles, ReadingStopsAtTheFirstColumnBeyondTheFieldLimit)
{
  // A line of a million empty fields, as the header or as a record, or pasted.
  const QByteArray longLine = QByteArray(1 << 20, ',') + '\n';
  // The long line is tried first as the header itself, then as the first record after a one-field
  // header. Both must fail with the same limit error.
  for (const QByteArray &text : QList<QByteArray>{longLine, "a\n" + longLine}) {
    EXPECT_EQ(ErrorOf([&] { Load(text); }), "TKivDataSet.InternalOpen: FieldCount exceeds limits.");
    EXPECT_FALSE(table.Active());
  }
  // The same width pasted as tab-separated text is expected to count as having no rows or columns.
  EXPECT_FALSE(TextHasRowsOrColumns(QString(1 << 20, u'\t'), u'\t', true));
}

// Header names don't count toward sizes. Column 1 has the header "bb" and only an empty value, yet
// its size is expected to be 1, not 2 and not 0.
TEST_F(CsvFiles, FieldSizesAreTheLongestTexts)
{
  Load("a,bb\nxyz,\n");
  EXPECT_EQ(table.ColumnLengths(), QList<int>({3, 1}));
  EXPECT_EQ(table.Field(0).Size(), 3);
}

TEST_F(CsvFiles, MissingFileIsNamed)
{
  const QString missing = folder.filePath("missing.csv");
  // The message holds the full path given to LoadFromFile.
  EXPECT_EQ(ErrorOf([&] { table.LoadFromFile(missing); }), missing + " doesn't exists.");
}

TEST(CsvWriting, CsvQuote)
{
  // Every value is quoted, even an empty one. Embedded quotes are doubled, and both CRLF and a
  // lone CR inside a value become LF.
  EXPECT_EQ(CsvQuote("a\"b\r\nc"), "\"a\"\"b\nc\"");
  EXPECT_EQ(CsvQuote("x\ry\n"), "\"x\ny\n\"");
  EXPECT_EQ(CsvQuote(""), "\"\"");
  QString line;
  // AppendCsvValue quotes each value and puts a comma only between values, never before the first.
  AppendCsvValue(line, "a");
  AppendCsvValue(line, "");
  AppendCsvValue(line, "b,c");
  EXPECT_EQ(line, "\"a\",\"\",\"b,c\"");
}

TEST_F(CsvFiles, SavedFileIsUtf8WithoutByteOrderMarkAndReadsBackTheSame)
{
  const QString names = QString::fromUtf8("Code,Description\r\nDKK,Krone ø\r\nRUB,\"Рубль \"\"Ж\"\"\"\r\nCNY,\"人民币\r\n中\"\r\n");
  // SplitTextLines must keep the quoted value spanning two lines together, or the table would not
  // hold three records.
  table.LoadFromStrings(SplitTextLines(names));
  const QStringList before = Rows();
  const QString path = folder.filePath("out.csv");
  table.SaveToFile(path, true);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The header names are quoted too, and each line ends with CRLF.
  EXPECT_TRUE(bytes.startsWith("\"Code\",\"Description\"\r\n")) << bytes.left(40).toStdString();
  EXPECT_TRUE(bytes.contains(QString::fromUtf8("\"Рубль \"\"Ж\"\"\"").toUtf8()));
  EXPECT_TRUE(bytes.contains("\n\xE4\xB8\xAD\"\r\n")) << "a line break inside a value is written as LF";

  TKivCSVTable again;
  again.LoadFromFile(path);
  // Close comes first so the same table object can load the saved file afresh.
  table.Close();
  table.LoadFromFile(path);
  // The CRLF inside the last value comes back as LF, because that is how it was written.
  EXPECT_EQ(Rows(), QStringList({QString::fromUtf8("DKK|Krone ø"), QString::fromUtf8("RUB|Рубль \"Ж\""), QString::fromUtf8("CNY|人民币\n中")}));
  EXPECT_EQ(before.size(), 3);
}

TEST_F(CsvFiles, HiddenFieldsAreNotWrittenAndRichTextBecomesPlain)
{
  table.LoadFromStrings({"ID,Note", "1,\"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0\\par Line\\'e9 \\u1046?}\""});
  // A hidden field is left out of both the header line and every data line.
  table.Field(0).SetVisible(false);
  EXPECT_EQ(table.GetHeaderLine(), "\"Note\"");
  QStringList lines;
  DataSetToCsvStrings(&table, &lines, true);
  EXPECT_EQ(lines, QStringList({"\"Note\"", QString::fromUtf8("\"Hello bold\nLineé Ж\"")}));

  // A null dataset or null list each throws, and the message names the missing argument.
  for (const auto &[call, name] : std::vector<std::pair<std::function<void()>, QString>>{
           {[&] { DataSetToCsvStrings(nullptr, &lines, false); }, "DataSet"},
           {[&] { DataSetToCsvStrings(&table, nullptr, false); }, "CsvStrings"}})
    EXPECT_EQ(ErrorOf(call), "Internal Error: " + name + " not assigned.");
}

TEST(CopiedText, RowsOrColumns)
{
  struct Case {
    QString text;
    bool expected;
  };
  // Text counts as rows or columns when it holds a tab, or a line break after some text. A line
  // break at the very start, plain text alone, and empty text do not count.
  for (const Case &c : std::vector<Case>{{"abc", false},
                                         {"a\tb", true},
                                         {"a\tb\r\n", true},
                                         {"abc\r\n\r\n", true},
                                         {"x\r\ny", true},
                                         {"\r\ny", false},
                                         {"", false}})
    EXPECT_EQ(TextHasRowsOrColumns(c.text, u'\t', false), c.expected) << c.text.toStdString();

  TKivCSVTable table;
  // A single value without separators or line breaks is rejected instead of being loaded as a
  // one-cell table.
  EXPECT_EQ(ErrorOf([&] { table.LoadFromClipboardText("abc", u'\t', false); }), "Clipboard does not contain rows or columns.");
  // With the header flag set, the first line gives the field names, and the current record after
  // loading is the "A", "Alpha" row.
  table.LoadFromClipboardText("Code\tName\r\nA\tAlpha\r\n", u'\t', true);
  EXPECT_EQ(table.FieldByName("Name").AsString(), "Alpha");
}

TEST(TempFiles, AreCreatedPrivatelyAndDeletedAtTheEnd)
{
  // The name starts with "tmp-", keeps the requested extension, and the file exists as soon as the
  // call returns.
  const QString file = CreateTempFileName(".csv");
  EXPECT_TRUE(QFileInfo(file).fileName().startsWith("tmp-"));
  EXPECT_TRUE(file.endsWith(".csv"));
  EXPECT_TRUE(QFileInfo(file).isFile());
  // Qt's ReadUser and WriteUser describe the current user, so only the owner may read or write the
  // file.
  EXPECT_EQ(QFileInfo(file).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

  // Saving into the existing file must not widen its permissions.
  SaveCsvStrings({"\"a\""}, file);
  EXPECT_EQ(QFileInfo(file).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
      << "writing keeps the file private";

  // The returned folder path ends with '/', so names can be appended directly.
  const QString folder = CreateTempFolder();
  EXPECT_TRUE(folder.endsWith('/'));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
  QFile inside(folder + "inner.txt");
  ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
  inside.close();

  // Deletes both the file and the folder, even though the folder now holds a file the test created
  // itself.
  DeleteTempFiles();
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(TempFiles, UniqueNamesInAFolderThatIsCreated)
{
  QTemporaryDir scratch;
  const QString folder = scratch.filePath("a/b");
  // The missing folders a and b are created. The name is the prefix, a dash, one to four uppercase
  // hex digits and the extension, and the file itself is created.
  const QString name = MakeUniqueFileName(".txt", folder, "pre");
  EXPECT_TRUE(QFileInfo(name).fileName().contains(QRegularExpression("^pre-[0-9A-F]{1,4}\\.txt$"))) << name.toStdString();
  EXPECT_TRUE(QFileInfo(name).isFile());
  DeleteFileOrFail(name);
  EXPECT_FALSE(QFileInfo::exists(name));
  // Deleting a file that no longer exists throws instead of passing silently.
  EXPECT_THROW(DeleteFileOrFail(name), EKivError);

  // A plain file named "file" stands where a folder is needed, so creating "file/sub" must fail.
  // The message names the folder with a trailing slash.
  QFile blocker(scratch.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  EXPECT_EQ(ErrorOf([&] { MakeUniqueFileName(".txt", scratch.filePath("file/sub"), "x"); }), "Could not create " + scratch.filePath("file/sub/"));
}

TEST(TempFiles, ANameTakenByASymbolicLinkIsNeverFollowedAndTriesAreBounded)
{
  QTemporaryDir scratch;
  const QString target = scratch.filePath("target");
  const QString folder = scratch.filePath("links/");
  ASSERT_TRUE(QDir().mkpath(folder));
  // Links named x-0 to x-FFFF (255 gives "x-FF.txt") take every name of one to four hex digits,
  // and each points at a target that does not exist.
  for (int number = 0; number < 0x10000; ++number)
    ASSERT_TRUE(QFile::link(target, folder + "x-" + QString::number(number, 16).toUpper() + ".txt"));
  // Once every name is taken, the call gives up and reports the pattern it tried.
  EXPECT_EQ(ErrorOf([&] { MakeUniqueFileName(".txt", folder, "x"); }), "Could not create " + folder + "x-*.txt");
  // The target still doesn't exist, so no write went through one of the links.
  EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
