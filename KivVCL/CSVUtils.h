#pragma once

#include "KivVCL/KivCSVColumnNames.h"
#include "KivVCL/KivVarArrayDataSet.h"

#include <QStringList>

class QAbstractItemModel;

// A table read from comma-separated text: every field a text, the first line naming the
// columns (unless HasHeaderRow is off), columns without a usable name called "FieldN".
// The whole text is read when the table opens, and reading stops at the first column
// beyond the dataset's field limit; the records are not written back.
class TKivCSVTable : public TKivVarArrayDataSet
{
public:
  const QString &FileName() const { return fFileName; }
  // Only while the table is closed.
  void SetFileName(const QString &fileName);
  QChar Separator() const { return fSeparator; }
  void SetSeparator(QChar separator) { fSeparator = separator; }
  bool HasHeaderRow() const { return fHasHeaderRow; }
  void SetHasHeaderRow(bool value) { fHasHeaderRow = value; }

  // Closes, sets FileName and opens.
  void LoadFromFile(const QString &fileName);
  // Loads Lines as the lines of a file.
  void LoadFromStrings(const QStringList &lines);
  // Loads text that was copied from a grid or spreadsheet; fails with "Clipboard does not
  // contain rows or columns." unless it holds rows or columns separated by tabs.
  void LoadFromClipboardText(const QString &text, QChar separator, bool hasHeaderRow);
  // Loads the cells of Model, row by row; a field is visible exactly when ColumnVisible says so.
  void LoadFromModel(const QAbstractItemModel &model, const QList<bool> &columnVisible = {});

  // The quoted names of the visible fields.
  QString GetHeaderLine() const;
  // Writes the table as CSV to FileName (UTF-8 without byte-order mark).
  void SaveToFile(const QString &fileName, bool withHeader) const;

  // The greatest text length seen in each column (at least 1).
  QList<int> ColumnLengths() const;

protected:
  QList<TKivFieldDef> FieldDefs() override;

private:
  void StoreField(int row, int column, const QString &text);
  int AddColumn(const QString &text, int column);

  QString fFileName;
  QChar fSeparator = u',';
  bool fHasHeaderRow = true;
  std::optional<QString> fText;  // text to load in place of the file
  QList<std::pair<QString, int>> fColumns;  // name and greatest length
  TKivCSVColumnNames fColumnNames;
  int fRowCount = 0;
};

// The value in double quotes with inner double quotes doubled; CR LF and lone CR become LF.
QString CsvQuote(const QString &value);
// Appends "," (unless Line is empty) and the quoted value.
void AppendCsvValue(QString &line, const QString &value);
// One CSV line per record of DataSet (the visible fields), after a line of the display
// labels when WithHeader. Rich texts are written as their plain text.
void DataSetToCsvStrings(TKivDataSet *dataSet, QStringList *csvStrings, bool withHeader);
// One CSV line per row of Model with the text of every cell (a grid).
void GridToCsvStrings(const QAbstractItemModel &model, QStringList &lines);
// The column captions, then one line per row, or per listed row when Rows is given (a list view).
void ListViewToCsvStrings(const QAbstractItemModel &model, QStringList &lines, const QList<int> *rows = nullptr);
// Writes Lines, each ended by CR LF, as UTF-8 without byte-order mark.
void SaveCsvStrings(const QStringList &lines, const QString &fileName);

// The lines of a text as a list editor splits them: a final line break adds no empty line.
QStringList SplitTextLines(const QString &text);
// Whether copied text holds rows or columns: two or more lines whose first is not empty,
// or one line that reads as more than one field.
bool TextHasRowsOrColumns(const QString &text, QChar separator, bool hasHeaderRow);

// The file dialog filter for CSV files.
QString CsvFileFilter();
