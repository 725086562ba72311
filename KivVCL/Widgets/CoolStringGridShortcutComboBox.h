#pragma once

#include "KivVCL/Widgets/CoolStringGridComboBox.h"

#include <functional>

// A list entry that stands for an action (such as "Search..."), reached from the list or
// by its shortcut key.
struct TSpecialIndex {
  int Index = 0;
  QString Caption;
  // The key and modifiers (QKeyCombination::toCombined); 0 for none.
  int ShortCut = 0;
};

// The grid's combo box with special entries: picking one from the list or pressing its
// shortcut fires OnSpecialIndex and leaves the typed text in place.
class TCoolStringGridSpecialComboBox : public TCoolStringGridComboBox
{
  Q_OBJECT

public:
  explicit TCoolStringGridSpecialComboBox(QWidget *parent = nullptr);

  void AddSpecialIndex(int index, const QString &caption, int shortCut = 0);
  void ClearSpecialIndexes() { fSpecials.clear(); }
  const QList<TSpecialIndex> &SpecialIndexes() const { return fSpecials; }
  // Empties the items, the separators and the special entries.
  void Clear();

  std::function<void(int index)> OnSpecialIndex;
  // With the list dropped down and Index selected, only closes the list (the close reports
  // the entry); otherwise fires OnSpecialIndex.
  virtual void DoSpecialIndex(int index);

  void showPopup() override;

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  const TSpecialIndex *SpecialAt(int index) const;
  // An item was chosen from the list: a special one gives back the typed text and is reported.
  void ItemChosen(int index);

  QList<TSpecialIndex> fSpecials;
  QString fTypedText;
};
