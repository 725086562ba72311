/*
 * Works out the text, selection and item index a code combo box shows after a typed character,
 * without touching any widget. CoolComboComplete first lets a character already inside the
 * selected completion accept it. Then, if the selection reaches the end of the text, it looks up
 * the typed prefix with CoolComboFindPrefix.
 */
#include "KivVCL/CoolComboCompletion.h"

namespace {

bool CompletesFrom(QChar key)
{
  return key.isLetterOrNumber() || key == u'-' || key == u'.' || key == u':';
}

} // namespace

int CoolComboFindPrefix(const QStringList &items, const QString &text, int start)
{
  const int count = int(items.size());
  for (int step = 0; step < count; ++step) {
    // Wraps round from Start. With no items the loop never runs and -1 is returned, so the modulo
    // never sees zero.
    const int index = (start + step) % count;
    if (items.at(index).startsWith(text, Qt::CaseInsensitive))
      return index;
  }
  return -1;
}

TCoolComboKeyResult CoolComboComplete(const TCoolComboKeyInput &input)
{
  TCoolComboKeyResult result{input.Text, input.SelStart, input.SelLength, input.ItemIndex, false};
  const QChar key = input.Key;
  if (key == u'\b' || key == QChar(0x1b))
    return result;

  // A character that occurs in the completed part accepts the completion up to it.
  if (key.isPrint()) {
    const int found = int(result.Text.mid(result.SelStart, result.SelLength).indexOf(key));
    if (found >= 0) {
      // Example: Text "USD" with "SD" selected (start 1, length 2) and key 'D' gives found 1, so
      // SelStart becomes 2 and SelLength 1.
      result.SelStart += found;
      result.SelLength = int(result.Text.size()) - result.SelStart;
    }
  }

  if (result.SelStart + result.SelLength != result.Text.size() || !CompletesFrom(key))
    return result;

  const int start = result.SelStart;
  const QString typed = result.Text.left(start) + key;
  int index = CoolComboFindPrefix(input.Items, typed);
  // Under UniqueOnly, a second search from the next item must wrap back to the same index; any
  // other hit means another item shares the prefix.
  if (index >= 0 && input.UniqueOnly && CoolComboFindPrefix(input.Items, typed, index + 1) != index)
    index = -1;

  result.Consumed = true;
  result.ItemIndex = index;
  if (index < 0) {
    result.Text = typed;
    result.SelStart = int(typed.size());
    result.SelLength = 0;
    return result;
  }
  const QString &item = input.Items.at(index);
  // After Delete or Backspace the typed part keeps its own case and only the rest comes from the
  // item; otherwise the item's text replaces it whole.
  result.Text = input.RecentlyDeleting ? typed + item.mid(typed.size()) : item;
  result.SelStart = start + 1;
  result.SelLength = int(result.Text.size()) - result.SelStart;
  return result;
}
