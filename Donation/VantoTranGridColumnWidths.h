#pragma once

#include <vector>

// A column's sizes for the width rule: its minimum (above 0) and preferred width (0 makes
// it stretch); a hidden column counts as 0 for both.
struct TTranGridColumnSize {
  int MinWidth = 1;
  int PrefWidth = 0;
  bool Visible = true;
};

// The width of every column at ClientWidth on a screen ScreenWidth wide. At full screen a
// fixed column gets its preferred width and the stretching ones share the rest in
// proportion to their minimums; a narrower client shrinks every column towards its
// minimum, never below it. A width of 0 comes back as -1 (the column is hidden).
std::vector<int> TranGridColumnWidths(const std::vector<TTranGridColumnSize> &columns, int screenWidth, int clientWidth);
