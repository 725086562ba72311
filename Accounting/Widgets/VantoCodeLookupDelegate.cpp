/*
 * Lets a grid column that holds another table's code be edited with a code combo filled from that
 * table. The editor is filled again for each edit, starts at the cell's code, and writes back the
 * list's spelling of the code when the typed text matches an item.
 */
#include "Accounting/Widgets/VantoCodeLookupDelegate.h"

#include "Accounting/Widgets/VantoCodeCombo.h"
#include "Data/VantoListCodeTable.h"
#include "KivVCL/Widgets/CoolComboBox.h"

TVantoCodeLookupDelegate::TVantoCodeLookupDelegate(QObject *parent, TVantoListCodeTable &codes) : QStyledItemDelegate(parent), fCodes(codes)
{}

QWidget *TVantoCodeLookupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
  auto *combo = new TCoolComboBox(parent);
  FillCodeCombo(*combo, fCodes);
  return combo;
}

void TVantoCodeLookupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
  // The cast holds because createEditor only ever returns a TCoolComboBox.
  auto *combo = static_cast<TCoolComboBox *>(editor);
  const QString code = index.data(Qt::EditRole).toString();
  const int item = code.isEmpty() ? -1 : combo->findText(code, Qt::MatchFixedString);
  // An empty or unknown code leaves no item selected and is put into the edit text, so the cell's
  // value stays visible and editable.
  combo->setCurrentIndex(item);
  if (item < 0)
    combo->setEditText(code);
}

void TVantoCodeLookupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
  auto *combo = static_cast<TCoolComboBox *>(editor);
  // A typed code takes the spelling of the list's code; anything else goes to the server,
  // which refuses an unknown code.
  const int item = combo->findText(combo->currentText(), Qt::MatchFixedString);
  model->setData(index, item >= 0 ? combo->itemText(item) : combo->currentText());
}
