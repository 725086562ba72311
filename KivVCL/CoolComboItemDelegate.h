#pragma once

#include <QStyledItemDelegate>

class TCoolComboBox;

// Draws a code combo box's drop-down items in columns of the combo's column widths,
// separated by grey vertical lines.
class TCoolComboItemDelegate : public QStyledItemDelegate
{
  Q_OBJECT

public:
  explicit TCoolComboItemDelegate(TCoolComboBox *combo);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  TCoolComboBox *fCombo;
};
