#pragma once

#include <QLocale>
#include <QString>

// Percentages are stored as hundredths of a percent: 750 is 7.50 %.

// Value as "7.50" (Locale's decimal separator), with "%" behind when WithSign.
QString FormatPercentTimes100(int value, bool withSign, const QLocale &locale = QLocale());
// A typed percentage in Locale's number form times 100, rounded half-even: "2.125" is 212.
// Text that is no number, the empty text included, fails with the conversion message.
int ParsePercentTimes100(const QString &text, const QLocale &locale = QLocale());
