#include "Donation/VantoTranGridColumnWidths.h"

#include <algorithm>
#include <cstdint>

namespace {

// Number × Numerator ÷ Denominator in one step, rounded to the nearest integer (halves away
// from zero); Fallback when Denominator is 0.
int MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator, int fallback)
{
  if (denominator == 0)
    return fallback;
  std::int64_t product = number * numerator;
  if (denominator < 0) {
    product = -product;
    denominator = -denominator;
  }
  const std::int64_t half = denominator / 2;
  const std::int64_t rounded = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
  return int(rounded);
}

} // namespace

std::vector<int> TranGridColumnWidths(const std::vector<TTranGridColumnSize> &columns, int screenWidth, int clientWidth)
{
  const auto minOf = [](const TTranGridColumnSize &c) { return c.Visible ? c.MinWidth : 0; };
  const auto prefOf = [](const TTranGridColumnSize &c) { return c.Visible ? c.PrefWidth : 0; };
  int sumMin = 0;        // M
  int sumFixed = 0;      // the fixed columns' preferred widths
  int sumStretchMin = 0; // D
  for (const TTranGridColumnSize &c : columns) {
    sumMin += minOf(c);
    if (prefOf(c) > 0)
      sumFixed += prefOf(c);
    else
      sumStretchMin += minOf(c);
  }
  const int rest = screenWidth - sumFixed; // R
  const int count = int(columns.size());   // N
  const int room = clientWidth - count - sumMin - 2;
  const int screenRoom = screenWidth - sumMin;

  std::vector<int> widths;
  widths.reserve(columns.size());
  for (const TTranGridColumnSize &c : columns) {
    const int minimum = minOf(c);
    // No stretching width (D = 0) leaves a column at its minimum.
    const int full = prefOf(c) > 0 ? prefOf(c) : MulDiv(minimum, rest, sumStretchMin, minimum);
    // A screen no wider than the minimums gives no room to share: the minimum stands.
    const int grown = screenRoom > 0 ? minimum + MulDiv(full - minimum, room, screenRoom, 0) : minimum;
    const int width = std::max(minimum, grown);
    widths.push_back(width == 0 ? -1 : width);
  }
  return widths;
}
