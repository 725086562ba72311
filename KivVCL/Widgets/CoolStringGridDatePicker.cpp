/*
 * Makes a QDateEdit serve as a grid cell editor. Cell text is parsed and written in the locale's
 * short format with a four-digit year, and every date change is reported to the link as that text.
 * Optional min and max dates limit both the dates loaded from cells and the dates reached by step
 * characters. Other keys go to the link first and then to the date edit.
 */
#include "KivVCL/Widgets/CoolStringGridDatePicker.h"

#include "KivVCL/CoolStringGridRules.h"
#include "KivVCL/KivConnect.h"

#include <QKeyEvent>

TCoolStringGridDatePicker::TCoolStringGridDatePicker(QWidget *parent) : QDateEdit(parent)
{
  setDisplayFormat(DateFormat());
  setCalendarPopup(true);
  KivConnect(this, &QDateEdit::dateChanged, this, &TCoolStringGridDatePicker::DateChanged);
}

void TCoolStringGridDatePicker::SetEditorText(int, int, const QString &text)
{
  // The same format is used by DateText, so text this editor wrote reads back to the same date.
  const QDate parsed = locale().toDate(text, DateFormat());
  if (CoolDateWithinBounds(parsed, fMinDate, fMaxDate))
    fLink.ShowQuietly([&] { setDate(parsed); });
}

void TCoolStringGridDatePicker::SetMinDate(QDate date)
{
  fMinDate = date;
  ApplyRange();
}

void TCoolStringGridDatePicker::SetMaxDate(QDate date)
{
  fMaxDate = date;
  ApplyRange();
}

QString TCoolStringGridDatePicker::DateFormat() const { return CoolFullYearDateFormat(locale().dateFormat(QLocale::ShortFormat)); }

QString TCoolStringGridDatePicker::DateText(QDate date) const { return locale().toString(date, DateFormat()); }

bool TCoolStringGridDatePicker::event(QEvent *event)
{
  // A locale change can alter the short format, so the display format is rebuilt before the event
  // is handled.
  if (event->type() == QEvent::LocaleChange)
    setDisplayFormat(DateFormat());
  return fLink.TabEvent(event, [this](QKeyEvent *key) { keyPressEvent(key); }) || QDateEdit::event(event);
}

void TCoolStringGridDatePicker::keyPressEvent(QKeyEvent *event)
{
  if (fLink.KeyDown(event))
    return;
  const QString typed = event->text();
  const QChar separator = CoolDateSeparator(locale().dateFormat(QLocale::ShortFormat));
  const int step = typed.size() == 1 ? CoolDatePickerCharStep(typed.at(0), separator) : 0;
  if (step == 0) {
    QDateEdit::keyPressEvent(event);
    return;
  }
  const QDate moved = CoolDatePickerStep(date(), step, fMinDate, fMaxDate);
  event->accept();
  // setDate emits dateChanged only for a different date, so a step stopped at a bound is reported
  // by hand.
  if (moved != date())
    setDate(moved); // reports the change
  else
    DateChanged();
}

void TCoolStringGridDatePicker::ApplyRange()
{
  // Qt's own limits stand where there is no bound.
  setMinimumDate(fMinDate.isValid() ? fMinDate : QDate(100, 1, 1));
  setMaximumDate(fMaxDate.isValid() ? fMaxDate : QDate(9999, 12, 31));
}

void TCoolStringGridDatePicker::DateChanged() { fLink.TextChanged(DateText(date())); }
