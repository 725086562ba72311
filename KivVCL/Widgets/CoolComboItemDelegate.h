#pragma once

#include <QStyledItemDelegate>

class ICoolComboColumnSource;

// Draws a combo box's drop-down items in columns of the source's column widths,
// separated by grey vertical lines.
class TCoolComboItemDelegate : public QStyledItemDelegate
{
  Q_OBJECT

public:
  TCoolComboItemDelegate(QObject *parent, const ICoolComboColumnSource &columns);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  const ICoolComboColumnSource &fColumns;
};
