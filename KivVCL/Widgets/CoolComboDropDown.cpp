/*
 * Switches a combo's popup view between the view's original delegate and a column delegate made on
 * first use, and sizes the popup list. MeasureColumns collects every item's column texts and
 * leaves the width rule to CoolComboColumnWidths, measuring with the font's horizontal advance.
 * UpdateWidth collects the room from the combo's left edge to its window's right edge and to the
 * screen's right edge. It then sets the view's minimum width from CoolComboDropDownWidth.
 */
#include "KivVCL/Widgets/CoolComboDropDown.h"

#include "KivVCL/CoolComboColumnSource.h"
#include "KivVCL/CoolComboColumns.h"
#include "KivVCL/Widgets/CoolComboItemDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QListView>
#include <QScreen>
#include <QStyle>

TCoolComboDropDown::TCoolComboDropDown(QComboBox &combo, const ICoolComboColumnSource &columns)
  : fCombo(combo), fColumns(columns)
{
}

void TCoolComboDropDown::SetColumnsDrawn(bool columns)
{
  QAbstractItemView *view = fCombo.view();
  QAbstractItemDelegate *current = view->itemDelegate();
  // The view's own delegate is kept, not deleted, while the column delegate draws.
  if (columns && current != fColumnDelegate) {
    // The view's own delegate is remembered so switching off can restore it. If it is destroyed
    // meanwhile, the QPointer becomes null and switching off keeps the column delegate.
    fPlainDelegate = current;
    if (!fColumnDelegate)
      fColumnDelegate = new TCoolComboItemDelegate(&fCombo, fColumns);
    view->setItemDelegate(fColumnDelegate);
  } else if (!columns && current == fColumnDelegate && fPlainDelegate) {
    view->setItemDelegate(fPlainDelegate);
  }
  // Uniform sizes only in column mode, where every row has the same height.
  if (auto *list = qobject_cast<QListView *>(view))
    list->setUniformItemSizes(columns);
}

QList<int> TCoolComboDropDown::MeasureColumns(const ICoolComboColumnSource &columns, const QFont &font)
{
  QList<QStringList> texts;
  for (int i = 0; i < columns.ColumnItemCount(); ++i)
    texts << columns.ColumnTexts(i);
  const QFontMetrics metrics(font);
  return CoolComboColumnWidths(texts, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
}

void TCoolComboDropDown::UpdateWidth(const QList<int> &widths)
{
  TCoolComboDropDownRoom room;
  room.ClientWidth = fCombo.contentsRect().width();
  const int left = fCombo.mapToGlobal(QPoint(0, 0)).x();
  if (QWidget *form = fCombo.isWindow() ? nullptr : fCombo.window())
    room.ToFormRight = form->mapToGlobal(form->contentsRect().topRight()).x() + 1 - left;
  if (const QScreen *display = fCombo.screen())
    room.ToScreenRight = display->geometry().right() + 1 - left;
  else
    room.ToScreenRight = room.ToFormRight.value_or(room.ClientWidth);
  const int width = CoolComboDropDownWidth(widths, fCombo.count(), fCombo.maxVisibleItems(),
                                           fCombo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &fCombo), room);
  // Only a changed width touches the view and repaints the combo.
  if (width != fDroppedWidth) {
    fDroppedWidth = width;
    fCombo.view()->setMinimumWidth(width);
    fCombo.update();
  }
}
