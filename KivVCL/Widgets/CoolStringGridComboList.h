#pragma once

#include <QListView>
#include <functional>

// The drop-down list of the grid's combo boxes: items are drawn as usual, then a special
// entry's item is drawn over with its own text, and items followed by a separator get a
// line along their bottom edge.
class TCoolStringGridComboList : public QListView
{
  Q_OBJECT

public:
  using QListView::QListView;

  std::function<bool(int index)> SeparatorAfter;
  // The text drawn in place of item Index; empty for ordinary items.
  std::function<QString(int index)> SpecialText;

protected:
  void paintEvent(QPaintEvent *event) override;
};
