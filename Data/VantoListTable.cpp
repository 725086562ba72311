/*
 * Gives a pick-list table its creating SQL, its Description field binding, lookups between IDs and
 * descriptions, and the round trip through the pick-list editor. FillStrings turns the rows into
 * editor items and KivPickList lets the user edit them. ApplyStrings then writes the edited list
 * back in one transaction, deleting, renaming and adding rows. FindValue is the shared lookup that
 * FindDescription and the code subclass build on.
 */
#include "Data/VantoListTable.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivPickList.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>
#include <QRegularExpression>
#include <QSet>

TVantoListTable::TVantoListTable(int tableID) : TVantoTable(tableID)
{
  SetFieldSpellings({TableName() + QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Description")});
}

QStringList TVantoListTable::CreateTableSql(const QString &table) { return ListTableSql(table, 0); }

QStringList TVantoListTable::ListTableSql(const QString &table, int codeLength)
{
  // Table names are the program's own constants; anything else is refused.
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  Check(plainName.match(table).hasMatch(), QStringLiteral("Internal Error: %1 is not a table name.").arg(table));
  // An empty string leaves the Code column out. With table Currency and length 3, the column
  // becomes a citext Code, unique under UQ_Currency_Code and at most 3 characters long.
  const QString code = codeLength <= 0 ? QString()
                                       : QStringLiteral("  Code        citext   NOT NULL  CONSTRAINT UQ_%1_Code UNIQUE\n"
                                                        "                                 CHECK (char_length(Code) <= %2),\n")
                                             .arg(table)
                                             .arg(codeLength);
  QStringList statements{QStringLiteral("CREATE TABLE %1 (\n"
                                        "  %1ID        integer  NOT NULL  CONSTRAINT PK_%1 PRIMARY KEY,\n")
                             .arg(table)
                         + code
                         + QStringLiteral("  Description citext   NOT NULL  CONSTRAINT UQ_%1_Description UNIQUE\n"
                                          "                                 CHECK (char_length(Description) <= 50)\n"
                                          ")")
                               .arg(table)};
  // The non-empty checks alter the new table, so the list must be run in order, after CREATE
  // TABLE.
  if (codeLength > 0)
    statements << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT CK_%1_Code CHECK (Code <> '')").arg(table);
  statements << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT CK_%1_Description CHECK (Description <> '')").arg(table);
  return statements;
}

void TVantoListTable::BindFields()
{
  TVantoTable::BindFields();
  fDescriptionField = &FieldByName(QStringLiteral("Description"));
}

TKivField &TVantoListTable::DescriptionField() const
{
  Check(fDescriptionField != nullptr && Active(),
        QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("DescriptionField")));
  return *fDescriptionField;
}

bool TVantoListTable::FindValue(TKivField &field, const QString &value)
{
  // A table that is closed or has no rows answers false without seeking.
  if (!Active() || IsEmpty())
    return false;
  // While a row is being edited its fields hold unsaved values, so the current row is trusted only
  // when not editing.
  if (!IsEditing() && field.AsString() == value)
    return true;
  return SeekOrLocate(field.FieldName(), value);
}

bool TVantoListTable::FindDescription(const QString &text) { return FindValue(DescriptionField(), text); }

void TVantoListTable::FindDescriptionOrFail(const QString &text)
{
  if (!FindDescription(text))
    throw EKivError(QStringLiteral("Description (") + text + QObject::tr(") not found."));
}

int TVantoListTable::IDOfDescription(const QString &text)
{
  FindDescriptionOrFail(text);
  return GetID();
}

void TVantoListTable::DescriptionOfID(int id, QString &text)
{
  FindIDOrFail(id);
  text = GetDescription();
}

void TVantoListTable::FillStrings(TKivStringItems &list, bool withIDs)
{
  TVantoTable::FillStrings(DescriptionField().FieldName(), list, IsSortedByDescription(), withIDs);
}

void TVantoListTable::ApplyStrings(const TKivStringItems &list)
{
  // One transaction (a savepoint inside an open one): a failure part way leaves the table
  // as it was, and the rows are read again so that the view matches the database.
  TKivUpdateBracket bracket(*this);
  try {
    PgTransaction transaction(OpenConnection().Pg());
    ApplyStringsInTransaction(list);
    transaction.Commit();
  } catch (...) {
    // Cancel drops a half-made edit or append before the rows are read again.
    Cancel();
    try {
      RefreshKeepingPosition();
    } catch (const std::exception &) {
      // The first failure is the one to report.
    }
    // throw; passes on the original exception, of whatever type.
    throw;
  }
}

void TVantoListTable::ApplyStringsInTransaction(const TKivStringItems &list)
{
  // Only items with an ID count here; an item without one never saves a row from deletion.
  QSet<int> listed;
  for (const TKivStringItem &item : list)
    if (item.ID)
      listed.insert(*item.ID);
  // Rows are visited from last to first so that deleting one does not shift the record numbers
  // still to come; SetRecNo counts from 1.
  for (int row = RecordCount() - 1; row >= 0; --row) {
    SetRecNo(row + 1);
    if (!listed.contains(GetID()))
      Delete();
  }
  for (const TKivStringItem &item : list) {
    // An item without an ID, or whose ID is no longer in the table, is appended. With an ID, the
    // new row gets that key; without one, the key is left as Append sets it.
    if (item.ID && GotoID(*item.ID)) {
      // An unchanged description is not edited, so no update is written for it.
      if (GetDescription() != item.Text) {
        Edit();
        SetDescription(item.Text);
        Post();
      }
    } else {
      Append();
      if (item.ID)
        SetID(*item.ID);
      SetDescription(item.Text);
      Post();
    }
  }
}

void TVantoListTable::PickDescription(const QString &text, QString &chosen)
{
  TKivStringItems items;
  // IDs are requested so that ApplyStrings can match each item to its row.
  FillStrings(items, true);
  QString selected = text;
  const bool confirmed = KivPickList().Execute(GetListName(), items, selected);
  // Edits made in the editor are kept even when it was cancelled.
  ApplyStrings(items);
  // When the editor is cancelled or nothing is chosen, the caller's text is answered unchanged.
  chosen = confirmed && !selected.isEmpty() ? selected : text;
}

bool TVantoListTable::EditList()
{
  // The rows are read again first, so the editor starts from what the database holds.
  RefreshKeepingPosition();
  TKivStringItems items;
  FillStrings(items, true);
  QString selected;
  // A cancelled editor writes nothing and answers false, unlike PickDescription, which applies
  // edits either way.
  if (!KivPickList().Execute(KivFormat(QObject::tr("Edit %s List"), {GetListName()}), items, selected))
    return false;
  ApplyStrings(items);
  return true;
}

void TVantoListTable::AddItem(int id, const QString &text)
{
  Append();
  SetID(id);
  SetDescription(text);
  Post();
}

void TVantoListTable::SetDescriptionOfID(int id, const QString &text)
{
  // An ID not yet in the table becomes a new row with that key and text.
  if (!GotoID(id)) {
    AddItem(id, text);
    return;
  }
  // No edit is started when the text already matches.
  if (GetDescription() == text)
    return;
  Edit();
  SetDescription(text);
  PostOrCancel();
}
