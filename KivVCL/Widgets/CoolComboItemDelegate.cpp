/*
 * Paints each drop-down row as columns. The background and text colour come from the option's
 * palette and state, and the texts come from the column source for that row. Each column starts at
 * the previous column's left plus its width from ColumnWidths. sizeHint reports the sum of those
 * widths plus the margin, with the base delegate's height.
 */
#include "KivVCL/Widgets/CoolComboItemDelegate.h"

#include "KivVCL/CoolComboColumnSource.h"

#include <QPainter>
#include <numeric>

namespace {

constexpr int LeftMargin = 2;
constexpr int SeparatorOffset = 3;
const QColor SeparatorColour(128, 128, 128);

} // namespace

TCoolComboItemDelegate::TCoolComboItemDelegate(QObject *parent, const ICoolComboColumnSource &columns)
  : QStyledItemDelegate(parent), fColumns(columns)
{
}

void TCoolComboItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
  // Rows the source has no column texts for are painted the standard way.
  if (!index.isValid() || index.row() >= fColumns.ColumnItemCount()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QRect rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const bool enabled = index.flags() & Qt::ItemIsEnabled;
  painter->save();
  painter->fillRect(rect, selected ? option.palette.highlight() : option.palette.base());
  // Disabled wins over selected, so a disabled selected item keeps the disabled text colour.
  const QColor textColour = !enabled  ? option.palette.color(QPalette::Disabled, QPalette::Text)
                            : selected ? option.palette.color(QPalette::HighlightedText)
                                       : option.palette.color(QPalette::Text);
  painter->setFont(option.font);
  const QStringList texts = fColumns.ColumnTexts(index.row());
  const QList<int> &widths = fColumns.ColumnWidths();
  int left = rect.left() + LeftMargin;
  // Widths, not texts, give the number of columns. Extra texts are not drawn, and a column without
  // a text still gets its separator.
  for (qsizetype column = 0; column < widths.size(); ++column) {
    if (column > 0) {
      painter->setPen(SeparatorColour);
      // The separator sits 3 pixels left of the column's start. With widths {40, 60} and the row's
      // left at 0, texts start at 2 and 42, and the line is at 39.
      painter->drawLine(left - SeparatorOffset, rect.top(), left - SeparatorOffset, rect.bottom());
    }
    if (column < texts.size()) {
      painter->setPen(textColour);
      // The text's rect runs to the row's right edge, so the clip is the row and not the column.
      painter->drawText(QRect(left, rect.top(), rect.right() - left + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        texts.at(column));
    }
    left += widths.at(column);
  }
  painter->restore();
}

QSize TCoolComboItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
  const QList<int> &widths = fColumns.ColumnWidths();
  // For example, widths {40, 60} give 2 + 100 = 102 pixels.
  const int width = LeftMargin + std::accumulate(widths.begin(), widths.end(), 0);
  return {width, QStyledItemDelegate::sizeHint(option, index).height()};
}
