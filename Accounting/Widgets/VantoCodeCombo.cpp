/*
 * Fills a code combo from a list-code table and converts between row IDs and the codes it shows.
 * Selecting and reading back both compare the combo's item text with the code without regard to
 * case, and IDs and codes are found through the table's Lookup on its key and code fields.
 */
#include "Accounting/Widgets/VantoCodeCombo.h"

#include "Data/VantoListCodeTable.h"
#include "KivVCL/Widgets/CoolComboBox.h"

namespace {

const QString CodeFields = QStringLiteral("Code; Description");

// The item whose text is Code, ignoring case; -1 when none.
int IndexOfCode(const TCoolComboBox &combo, const QString &code)
{
  // An empty code never matches, so an empty text selects no item.
  return code.isEmpty() ? -1 : combo.findText(code, Qt::MatchFixedString);
}

void SelectCode(TCoolComboBox &combo, const QString &code)
{
  combo.setCurrentIndex(IndexOfCode(combo, code));
  // With no match the edit text is cleared, so text left from an earlier selection does not stay
  // behind.
  if (combo.currentIndex() < 0)
    combo.setEditText(QString());
}

} // namespace

void FillCodeCombo(TCoolComboBox &combo, TVantoListCodeTable &table) { combo.FillFromTable(table, CodeFields, 0); }

void FillCodeComboSelectID(TCoolComboBox &combo, TVantoListCodeTable &table, int id)
{
  FillCodeCombo(combo, table);
  const QVariant code = table.Lookup(table.KeyField().FieldName(), id, table.CodeField().FieldName());
  // A null lookup, meaning no row has that ID, selects nothing.
  SelectCode(combo, code.isNull() ? QString() : code.toString());
}

void FillCodeComboSelectCode(TCoolComboBox &combo, TVantoListCodeTable &table, const QString &code)
{
  FillCodeCombo(combo, table);
  SelectCode(combo, code);
}

int CodeComboID(const TCoolComboBox &combo, TVantoListCodeTable &table)
{
  const int index = IndexOfCode(combo, combo.currentText());
  if (index < 0)
    return 0;
  const QVariant id = table.Lookup(table.CodeField().FieldName(), combo.itemText(index), table.KeyField().FieldName());
  return id.isNull() ? 0 : id.toInt();
}
