#pragma once

#include "KivVCL/Widgets/CoolGridEditor.h"

#include <QDate>
#include <QDateEdit>

// A date picker as a grid's cell editor. The cell holds the date in the short date format
// of the picker's locale (DateText); "+" or "=" moves a day forward and "-" a day back (unless the
// character is the date separator), stopping at the bounds.
class TCoolStringGridDatePicker : public QDateEdit, public ICoolGridEditor
{
  Q_OBJECT

public:
  explicit TCoolStringGridDatePicker(QWidget *parent = nullptr);

  void SetGrid(TCoolStringGrid *grid) override { fLink.SetGrid(grid); }
  // Takes the date of Text when it is valid and within the bounds; else keeps its date.
  void SetEditorText(int col, int row, const QString &text) override;

  // The bounds; a null date is none.
  QDate MinDate() const { return fMinDate; }
  QDate MaxDate() const { return fMaxDate; }
  void SetMinDate(QDate date);
  void SetMaxDate(QDate date);
  // The cell text of Date: the locale's short date format with a four-digit year.
  QString DateText(QDate date) const;
  QString DateFormat() const;

protected:
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void ApplyRange();
  void DateChanged();

  TCoolGridEditorLink fLink;
  QDate fMinDate;
  QDate fMaxDate;
};
