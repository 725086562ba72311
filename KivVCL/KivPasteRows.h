#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TKivTable;

// Rows copied from a spreadsheet or a grid: lines of tab-separated fields.

// Whether Text looks like rows: two lines or more with a non-empty first line, or one
// non-empty line of more than one field.
bool ClipboardHoldsRows(const QString &text);
// The rows of Text (a last empty line dropped); fails with "Clipboard does not contain rows
// or columns." when Text holds none.
QList<QStringList> ParseClipboardRows(const QString &text);

// One column a pasted field goes to, by position: the field's name and how a pasted text
// becomes its value (by default the text itself; a lookup column finds the code).
struct TKivPasteColumn {
  QString FieldName;
  std::function<QVariant(const QString &text)> ValueOf;
};

// Appends one row of Table per row of Text, filling the first min(columns, fields) columns,
// and posts each, all in one transaction of the table's connection (when it has one): a
// row that fails rolls everything back and passes the failure on.
void PasteRows(TKivTable &table, const QList<TKivPasteColumn> &columns, const QString &text);
