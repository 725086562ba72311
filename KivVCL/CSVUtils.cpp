/*
 * Reads comma-separated text into an in-memory table and writes tables and item models back as
 * CSV. Loading from a file, from lines, from clipboard text or from a model always ends in Open,
 * which asks FieldDefs for the fields. FieldDefs reads the buffered text or the file and lets the
 * parser call StoreField for each cell. It then pads the records and reports one wide-string field
 * per column, sized to the column's longest value. Writing quotes every value, turns line breaks
 * into LF and ends each line with CRLF.
 */
#include "KivVCL/CSVUtils.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivCSVParser.h"
#include "KivVCL/KivRtfText.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>
#include <algorithm>

// ---------------------------------------------------------------- reading

void TKivCSVTable::SetFileName(const QString &fileName)
{
  Check(!Active(), QStringLiteral("Internal Error: FileName can not be changed while the table is open."));
  fFileName = fileName;
}

void TKivCSVTable::LoadFromFile(const QString &fileName)
{
  // Close comes first because SetFileName refuses to change the name while the table is active.
  Close();
  SetFileName(fileName);
  Open();
}

void TKivCSVTable::LoadFromStrings(const QStringList &lines)
{
  Close();
  QString text;
  for (const QString &line : lines)
    text += line + QStringLiteral("\r\n");
  // While fText is set, FieldDefs reads these lines instead of the file. It is reset after Open
  // whether Open succeeds or throws, so later opens read the file again.
  fText = std::move(text);
  try {
    Open();
  } catch (...) {
    fText.reset();
    throw;
  }
  fText.reset();
}

void TKivCSVTable::LoadFromClipboardText(const QString &text, QChar separator, bool hasHeaderRow)
{
  Check(TextHasRowsOrColumns(text, u'\t', false), QObject::tr("Clipboard does not contain rows or columns."));
  SetSeparator(separator);
  SetHasHeaderRow(hasHeaderRow);
  LoadFromStrings(SplitTextLines(text));
}

void TKivCSVTable::LoadFromModel(const QAbstractItemModel &model, const QList<bool> &columnVisible)
{
  QStringList lines;
  GridToCsvStrings(model, lines);
  SetSeparator(u',');
  LoadFromStrings(lines);
  // A column without a visibility flag stays visible. For example, two flags for three columns
  // leave the third visible.
  for (int i = 0; i < FieldCount(); ++i)
    Field(i).SetVisible(i < columnVisible.size() ? columnVisible[i] : true);
}

QList<TKivFieldDef> TKivCSVTable::FieldDefs()
{
  QString text;
  if (fText) {
    text = *fText;
  } else {
    Check(QFileInfo(fFileName).isFile(), KivFormat(QObject::tr("%s doesn't exists."), {fFileName}));
    QFile file(fFileName);
    if (!file.open(QIODevice::ReadOnly))
      throw EKivError(file.errorString());
    text = DecodeTextFile(file.readAll());
  }
  // All parsed state is cleared so that a reopen starts from nothing.
  Storage().clear();
  fColumns.clear();
  fColumnNames = {};
  fRowCount = 0;
  TKivCSVParser parser;
  // With a header row, parser row 0 names the columns. Without one, every parser row is shifted up
  // by one, so that row 0 of StoreField stays reserved for names and the first line becomes record
  // 1.
  parser.OnField = [this](int row, int column, const QString &field) { StoreField(fHasHeaderRow ? row : row + 1, column, field); };
  parser.Parse(text, fSeparator);

  // Blank lines at the end leave no records; short rows get empty cells.
  Storage().resize(size_t(fRowCount));
  const QVariant empty{QString()};
  for (auto &record : Storage()) {
    if (!record)
      record = std::make_unique<TStoredRecord>();
    TVarRecord &values = record->Values;
    values.resize(fColumns.size(), empty);
    // Cells that were never stored stay invalid QVariants, and here they become empty strings like
    // the padding.
    std::replace_if(values.begin(), values.end(), [](const QVariant &v) { return !v.isValid(); }, empty);
  }
  QList<TKivFieldDef> defs;
  for (const auto &[name, length] : fColumns)
    defs << TKivFieldDef{name, ftWideString, length};
  return defs;
}

int TKivCSVTable::AddColumn(const QString &text, int column)
{
  // The open refuses more fields than a dataset holds; refusing the first column too many
  // here stops reading there, before the rest of a long line becomes columns.
  Check(fColumns.size() < MaxFieldCount, QStringLiteral("TKivDataSet.InternalOpen: FieldCount exceeds limits."));
  // A column's length starts at 1, so a column whose cells are all empty still gets a width of 1.
  fColumns.append({fColumnNames.Add(text, column), 1});
  return int(fColumns.size()) - 1;
}

void TKivCSVTable::StoreField(int row, int column, const QString &text)
{
  // A header cell only names a column and stores no record.
  if (row == 0) {
    AddColumn(text, column);
    return;
  }
  // A data cell beyond the known columns adds an unnamed column.
  if (column >= fColumns.size())
    AddColumn(QString(), column);
  int &length = fColumns[column].second;
  length = std::max(length, int(text.size()));
  auto &storage = Storage();
  // Record n lives at index n - 1. A cell for row 3 while only one record exists grows storage to
  // three, and record 2 stays null until it is filled.
  if (storage.size() < size_t(row))
    storage.resize(size_t(row));  // records of blank lines are filled in at the end
  auto &record = storage[size_t(row) - 1];
  if (!record)
    record = std::make_unique<TStoredRecord>();
  TVarRecord &values = record->Values;
  if (values.size() <= column)
    values.resize(column + 1);
  values[column] = text;
  // fRowCount is the highest row that holds a cell, so trailing blank lines add no records.
  fRowCount = std::max(fRowCount, row);
}

QList<int> TKivCSVTable::ColumnLengths() const
{
  QList<int> lengths;
  for (const auto &column : fColumns)
    lengths << column.second;
  return lengths;
}

// ---------------------------------------------------------------- writing

QString CsvQuote(const QString &value)
{
  QString text = value;
  // CRLF is replaced before a lone CR, so "a\r\nb" becomes "a\nb" rather than "a\n\nb". Quotes are
  // then doubled, so He said "hi" is written as "He said ""hi""".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

void AppendCsvValue(QString &line, const QString &value)
{
  // A comma goes only before values after the first. Because every value is quoted, even an empty
  // first value leaves the line non-empty.
  if (!line.isEmpty())
    line += QLatin1Char(',');
  line += CsvQuote(value);
}

QString TKivCSVTable::GetHeaderLine() const
{
  QString line;
  for (int i = 0; i < FieldCount(); ++i)
    if (Field(i).Visible())
      AppendCsvValue(line, Field(i).FieldName());
  return line;
}

namespace {

QString CsvText(const QVariant &value)
{
  const QString text = TKivField::DisplayText(value);
  // RTF values are written as plain text.
  return IsRtfText(text) ? RtfToPlainText(text) : text;
}

// Re-enables the controls also when writing fails.
class ControlsDisabled
{
public:
  // Disables controls on construction and enables them again in the destructor. The controls are
  // therefore restored even when reading the rows throws.
  explicit ControlsDisabled(TKivDataSet &dataSet) : fDataSet(dataSet) { fDataSet.DisableControls(); }
  ~ControlsDisabled() { fDataSet.EnableControls(); }

private:
  TKivDataSet &fDataSet;
};

} // namespace

void DataSetToCsvStrings(TKivDataSet *dataSet, QStringList *csvStrings, bool withHeader)
{
  Check(dataSet != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("DataSet")));
  Check(csvStrings != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("CsvStrings")));
  csvStrings->clear();
  QList<int> visible;
  for (int i = 0; i < dataSet->FieldCount(); ++i)
    if (dataSet->Field(i).Visible())
      visible << i;
  if (withHeader) {
    QString header;
    for (int i : visible)
      AppendCsvValue(header, dataSet->Field(i).DisplayLabel());
    *csvStrings << header;
  }
  // The header is built before the controls are disabled. Only the row loop runs with the controls
  // disabled.
  ControlsDisabled disabled(*dataSet);
  csvStrings->reserve(csvStrings->size() + dataSet->RecordCount());
  for (int row = 0; row < dataSet->RecordCount(); ++row) {
    QString line;
    for (int i : visible)
      AppendCsvValue(line, CsvText(dataSet->RecordValue(row, i)));
    *csvStrings << line;
  }
}

void SaveCsvStrings(const QStringList &lines, const QString &fileName)
{
  QByteArray bytes;
  for (const QString &line : lines)
    bytes += line.toUtf8() + "\r\n";
  QSaveFile file(fileName);
  // QSaveFile replaces the target only on commit. A failed open, a short write or a failed commit
  // all throw with the file's error text.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EKivError(KivFormat(QObject::tr("Could not write %s: %s"), {fileName, file.errorString()}));
}

void TKivCSVTable::SaveToFile(const QString &fileName, bool withHeader) const
{
  QStringList lines;
  // The const_cast is needed because DataSetToCsvStrings takes a mutable dataset to disable and
  // enable its controls.
  DataSetToCsvStrings(const_cast<TKivCSVTable *>(this), &lines, withHeader);
  SaveCsvStrings(lines, fileName);
}

void GridToCsvStrings(const QAbstractItemModel &model, QStringList &lines)
{
  lines.clear();
  for (int row = 0; row < model.rowCount(); ++row) {
    QString line;
    for (int column = 0; column < model.columnCount(); ++column)
      AppendCsvValue(line, model.index(row, column).data().toString());
    lines << line;
  }
}

// A null Rows writes every row. The header line is always written.
void ListViewToCsvStrings(const QAbstractItemModel &model, QStringList &lines, const QList<int> *rows)
{
  lines.clear();
  QString header;
  for (int column = 0; column < model.columnCount(); ++column)
    AppendCsvValue(header, model.headerData(column, Qt::Horizontal).toString());
  lines << header;
  for (int row = 0; row < model.rowCount(); ++row) {
    if (rows && !rows->contains(row))
      continue;
    QString line;
    for (int column = 0; column < model.columnCount(); ++column)
      AppendCsvValue(line, model.index(row, column).data().toString());
    lines << line;
  }
}

// ---------------------------------------------------------------- copied text

QStringList SplitTextLines(const QString &text)
{
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // CR, LF and CRLF each end one line. "a\r\nb\n" gives ["a", "b"], "a\n\nb" gives ["a", "",
    // "b"], and a trailing break adds no empty last line.
    if (text.at(i) == u'\r' || text.at(i) == u'\n') {
      lines << text.mid(start, i - start);
      if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < text.size())
    lines << text.mid(start);
  return lines;
}

bool TextHasRowsOrColumns(const QString &text, QChar separator, bool hasHeaderRow)
{
  const QStringList lines = SplitTextLines(text);
  // Two or more lines count as rows when the first line is not empty.
  if (lines.size() >= 2)
    return !lines.first().isEmpty();
  if (lines.size() != 1 || lines.first().isEmpty())
    return false;
  // A single line is parsed as CSV with the given separator and counts only if it yields more than
  // one field. For example, "a\tb" with a tab separator gives 2 fields and returns true.
  TKivCSVTable scratch;
  scratch.SetSeparator(separator);
  scratch.SetHasHeaderRow(hasHeaderRow);
  try {
    scratch.LoadFromStrings(lines);
  } catch (const EKivError &) {
    return false;  // a line that yields no field at all
  }
  return scratch.FieldCount() > 1;
}

QString CsvFileFilter() { return QObject::tr("Comma Delimited Text (*.csv);;Comma Delimited Text (*.txt)"); }
