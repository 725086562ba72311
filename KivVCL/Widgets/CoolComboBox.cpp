/*
 * An editable combo box that does its own completion and can draw its items in columns. Every key
 * press is first recorded in a key tracker shared by all instances. Character keys then go to
 * CoolComboComplete, together with the line edit's text, its selection and all item texts, and the
 * result sets the current item, the text and the selection. SetItemValues sorts the "text=columns"
 * entries and indexes them by item text for ColumnTexts. The drop-down helper measures the columns
 * from that index and is resized just before each popup opens.
 */
#include "KivVCL/Widgets/CoolComboBox.h"

#include "KivVCL/CoolComboColumns.h"
#include "KivVCL/CoolComboCompletion.h"
#include "KivVCL/CoolComboKeyTracker.h"
#include "KivVCL/CoolComboTableFill.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <chrono>

namespace {

// Shared by all code combo boxes of the program.
TCoolComboKeyTracker gKeyTracker;

// Milliseconds of the monotonic steady clock, so the time between key presses is not disturbed by
// changes to the wall clock.
qint64 SteadyMSecs()
{
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Lives at namespace level, so SetClock replaces it for every combo box at once.
std::function<qint64()> gClock = SteadyMSecs;

} // namespace

TCoolComboBox::TCoolComboBox(QWidget *parent)
  : QComboBox(parent)
{
  setEditable(true);
  setCompleter(nullptr);  // completion is our own
  // NoInsert keeps text that the user types and confirms with Enter from being added as a new
  // item.
  setInsertPolicy(QComboBox::NoInsert);
}

void TCoolComboBox::SetItemValues(const QStringList &values)
{
  fItemValues = values;
  // Case-insensitive order, so for example "b=..." sorts between "A=..." and "C=...".
  fItemValues.sort(Qt::CaseInsensitive);
  fColumnsByText.clear();
  for (const QString &entry : std::as_const(fItemValues)) {
    // Entries without "=" are skipped. For a duplicate item text the first entry in sorted order
    // wins, so of "A=1" and "A=2" the text "A" maps to "1".
    const qsizetype equals = entry.indexOf(u'=');
    if (equals >= 0 && !fColumnsByText.contains(entry.left(equals)))
      fColumnsByText.insert(entry.left(equals), entry.mid(equals + 1));
  }
  // Items are drawn in columns, with fixed height, only while there are column texts.
  fDropDown.SetColumnsDrawn(!fItemValues.isEmpty());
  // The widths are measured over count() items, so the items must already be in the box when this
  // runs.
  UpdateColumnWidths();
}

QStringList TCoolComboBox::ColumnTexts(int index) const
{
  const QString text = itemText(index);
  const auto found = fColumnsByText.constFind(text);
  // An item without an entry gives one column holding its own text.
  return found == fColumnsByText.constEnd() ? QStringList{text} : CoolComboSplitColumns(*found);
}

void TCoolComboBox::Clear()
{
  clear();
  // Also empties the index and switches the drop-down back to the view's own delegate.
  SetItemValues({});
}

void TCoolComboBox::FillFromTable(const TKivDataSet &table, const QString &listFields, int listFieldIndex)
{
  const TCoolComboFill fill = CoolComboFillFromDataSet(table, listFields, listFieldIndex);
  Clear();
  // Items are added before SetItemValues, because the column widths it measures are taken over the
  // current items.
  addItems(fill.Items);
  SetItemValues(fill.ItemValues);
}

// An empty function restores the steady clock.
void TCoolComboBox::SetClock(std::function<qint64()> clock) { gClock = clock ? std::move(clock) : SteadyMSecs; }

void TCoolComboBox::showPopup()
{
  // Measured again right before showing, so a change of font since SetItemValues is counted. The
  // minimum width is set before QComboBox lays out the popup.
  UpdateColumnWidths();
  fDropDown.UpdateWidth(fColumnWidths);
  QComboBox::showPopup();
}

void TCoolComboBox::keyPressEvent(QKeyEvent *event)
{
  // The tracker sees every key, including Backspace and Delete, which completion leaves alone, so
  // it can tell whether the user was recently deleting.
  gKeyTracker.KeyDown(this, event->key(), gClock());
  if (!CompleteKey(event))
    QComboBox::keyPressEvent(event);
}

void TCoolComboBox::focusInEvent(QFocusEvent *event)
{
  gKeyTracker.FocusIn();
  QComboBox::focusInEvent(event);
}

bool TCoolComboBox::CompleteKey(QKeyEvent *event)
{
  QLineEdit *edit = lineEdit();
  // Only keys that produce text, without Ctrl or Alt, are completed; arrows and shortcuts go to
  // QComboBox.
  if (!fAutoComplete || !edit || event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  TCoolComboKeyInput input;
  for (int i = 0; i < count(); ++i)
    input.Items << itemText(i);
  input.Text = edit->text();
  // With no selection, SelStart is the cursor position and SelLength is 0.
  input.SelStart = edit->hasSelectedText() ? int(edit->selectionStart()) : int(edit->cursorPosition());
  input.SelLength = int(edit->selectedText().size());
  input.ItemIndex = currentIndex();
  input.Key = event->text().at(0);
  input.UniqueOnly = fAutoCompleteUniqueOnly;
  input.RecentlyDeleting = gKeyTracker.RecentlyDeleting();
  const TCoolComboKeyResult result = CoolComboComplete(input);

  if (result.Consumed) {
    // setCurrentIndex replaces the edit text with the item's text, so the completed text is set
    // after it.
    if (result.ItemIndex != currentIndex())
      setCurrentIndex(result.ItemIndex);
    edit->setText(result.Text);
  }
  // Reapplied when completion moved the selection or replaced the text, since setText leaves the
  // cursor at the end.
  if (result.SelStart != input.SelStart || result.SelLength != input.SelLength || result.Consumed) {
    if (result.SelLength > 0)
      edit->setSelection(result.SelStart, result.SelLength);
    else
      edit->setCursorPosition(result.SelStart);
  }
  return result.Consumed;
}

void TCoolComboBox::UpdateColumnWidths() { fColumnWidths = TCoolComboDropDown::MeasureColumns(*this, font()); }
