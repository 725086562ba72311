#pragma once

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>

// The rules of the editable string grid and its cell editors that need no window.

// A grid position: column and row (row 0 is the header).
struct TCoolGridCoord {
  int Col = 0;
  int Row = 0;
  friend bool operator==(const TCoolGridCoord &, const TCoolGridCoord &) = default;
};

// The width that lets column Index fill the client width: the client width minus the
// widths of all other columns, minus one pixel per column when vertical lines are shown.
int CoolStringGridStretchWidth(int clientWidth, const QList<int> &widths, int index, bool verticalLines);

// Where Tab (Backward: Shift+Tab) goes from From in a grid of ColCount × RowCount whose
// first FixedRows rows are fixed: the next column, after the last one the first column of
// the next row, after the last row the first movable row (backwards the same way round).
TCoolGridCoord CoolStringGridTabTarget(TCoolGridCoord from, int colCount, int rowCount, int fixedRows, bool backward);

// The rectangle of the control shown over the plain editor's Rect, Offset pixels in from
// each edge (-1: one pixel beyond).
QRect CoolGridEditorRect(const QRect &plainEditor, int offset);

// Adds Index to the sorted list once.
void CoolAddSortedIndex(QList<int> &sorted, int index);

// The list text of a special entry: its caption, with " (" shortcut ")" when it has one.
QString CoolSpecialEntryText(const QString &caption, const QString &shortcutText);

// A short date format with the year in four digits, so that a cell's date text reads back
// as the same date.
QString CoolFullYearDateFormat(const QString &dateFormat);

// The date separator of a date format: its first character that is not a letter, a digit
// or a quote; a space when there is none.
QChar CoolDateSeparator(const QString &dateFormat);
// The day step of a character typed into the date picker: +1 for "+" and "=", -1 for "-",
// 0 for others and for the date separator itself.
int CoolDatePickerCharStep(QChar typed, QChar dateSeparator);
// Date moved by Step days, stopping at a bound (a null bound is none).
QDate CoolDatePickerStep(QDate date, int step, QDate minDate, QDate maxDate);
// Whether Date lies within the bounds (a null bound is none).
bool CoolDateWithinBounds(QDate date, QDate minDate, QDate maxDate);
