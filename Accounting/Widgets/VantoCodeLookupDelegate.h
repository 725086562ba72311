#pragma once

#include <QStyledItemDelegate>

class TVantoListCodeTable;

// Edits a grid column that stores a code of another table (RC, COA) with a code combo box
// whose drop-down shows each code with its description.
class TVantoCodeLookupDelegate : public QStyledItemDelegate
{
  Q_OBJECT

public:
  // Codes must stay open while the grid edits.
  TVantoCodeLookupDelegate(QObject *parent, TVantoListCodeTable &codes);

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
  TVantoListCodeTable &fCodes;
};
