/*
 * Paints the drop-down list in two passes. The base view draws all items first. Then each row
 * inside the repainted area is drawn over with its special text, when SpecialText gives one, and
 * gets a bottom line when SeparatorAfter says so.
 */
#include "KivVCL/Widgets/CoolStringGridComboList.h"

#include <QPaintEvent>
#include <QPainter>

void TCoolStringGridComboList::paintEvent(QPaintEvent *event)
{
  QListView::paintEvent(event);
  if (!model())
    return;
  QPainter painter(viewport());
  const int width = viewport()->width();
  for (int row = 0; row < model()->rowCount(); ++row) {
    const QModelIndex index = model()->index(row, modelColumn());
    const QRect rect = visualRect(index);
    if (!rect.intersects(event->rect()))
      continue;
    const QString special = SpecialText ? SpecialText(row) : QString();
    if (!special.isEmpty()) {
      const bool selected = currentIndex() == index;
      painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
      painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
      painter.drawText(rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, special);
    }
    if (SeparatorAfter && SeparatorAfter(row)) {
      painter.setPen(palette().color(QPalette::Text));
      // The line lies on the row's bottom pixel and spans the whole viewport width.
      painter.drawLine(0, rect.bottom(), width - 1, rect.bottom());
    }
  }
}
