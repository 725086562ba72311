/*
 * Turns clipboard text of tab-separated lines into table rows. ParseClipboardRows splits the text
 * and fails unless ClipboardHoldsRows accepts it. PasteRows then appends and posts one row per
 * line, inside a transaction and a BeginUpdate/EndUpdate pair, and on any failure restores the
 * table before rethrowing.
 */
#include "KivVCL/KivPasteRows.h"

#include "KivVCL/KivADOConnection.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivTable.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>
#include <memory>

namespace {

QStringList Lines(const QString &text)
{
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = normal.split(QLatin1Char('\n'));
  // A trailing line break leaves an empty last entry, which is dropped: "a\tb\n" gives ["a\tb"]. A
  // lone empty entry stays, so an empty text yields [""].
  if (lines.size() > 1 && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

} // namespace

bool ClipboardHoldsRows(const QString &text)
{
  const QStringList lines = Lines(text);
  if (lines.isEmpty() || lines.first().isEmpty())
    return false;
  // A single line needs a tab to count: "abc" is refused and "a\tb" accepted. Two lines or more
  // are accepted whatever the later lines hold.
  return lines.size() >= 2 || lines.first().split(QLatin1Char('\t')).size() > 1;
}

QList<QStringList> ParseClipboardRows(const QString &text)
{
  if (!ClipboardHoldsRows(text))
    throw EKivError(QObject::tr("Clipboard does not contain rows or columns."));
  QList<QStringList> rows;
  for (const QString &line : Lines(text))
    rows << line.split(QLatin1Char('\t'));
  return rows;
}

void PasteRows(TKivTable &table, const QList<TKivPasteColumn> &columns, const QString &text)
{
  const QList<QStringList> rows = ParseClipboardRows(text);
  table.CheckBrowseMode();
  std::unique_ptr<PgTransaction> transaction;
  if (table.Connection())
    transaction = std::make_unique<PgTransaction>(table.Connection()->Pg());
  table.BeginUpdate();
  try {
    for (const QStringList &row : rows) {
      table.Append();
      // Extra fields are ignored, and columns beyond a short row are left unset: with 3 columns, a
      // row of 2 fields fills only the first 2.
      const qsizetype count = std::min(columns.size(), row.size());
      for (qsizetype i = 0; i < count; ++i) {
        const TKivPasteColumn &column = columns.at(i);
        // An empty ValueOf stores the raw text.
        table.FieldByName(column.FieldName).SetValue(column.ValueOf ? column.ValueOf(row.at(i)) : QVariant(row.at(i)));
      }
      table.PostOrCancel();
    }
    // Commit is reached only after every row has posted. Without a connection, each row stands on
    // its own PostOrCancel.
    if (transaction)
      transaction->Commit();
  } catch (...) {
    // The transaction ends before EndUpdate and the refresh, so the refresh reloads after it is
    // gone.
    transaction.reset();
    // The rows posted before the failure are gone with the transaction.
    table.EndUpdate();
    table.RefreshKeepingPosition();
    throw;
  }
  table.EndUpdate();
}
