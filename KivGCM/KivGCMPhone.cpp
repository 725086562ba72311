/*
 * Splits a typed phone number into country code, area code and local number, and builds the stored
 * display form from those parts. ParsePhone peels off a leading "+code", then takes either a
 * parenthesised area code or the first run of letters and digits, and keeps the rest as the
 * number.
 */
#include "KivGCM/KivGCMPhone.h"

#include "KivGCM/KivGCMText.h"

using KivGCMText::IsLetterOrDigit;
using KivGCMText::Trim;

namespace KivGCMPhone {

namespace {

// Returns the index of the next letter or digit at or after pos, or text.size() when none follows.
qsizetype SkipSeparators(const QString &text, qsizetype pos)
{
  while (pos < text.size() && !IsLetterOrDigit(text.at(pos)))
    ++pos;
  return pos;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

constexpr qsizetype MaxCountryCodeDigits = 3;

} // namespace

TParsedPhone ParsePhone(const QString &text, int defaultCode)
{
  TParsedPhone phone;
  phone.countryCode = defaultCode;
  QString rest = Trim(text);

  // "+ 44" is treated as "+44".
  if (rest.startsWith(QLatin1String("+ ")))
    rest.remove(1, 1);
  if (rest.startsWith(QLatin1Char('+'))) {
    // Country codes have one to three digits; further digits stay with the number.
    qsizetype end = 1;
    // The condition end <= 3 caps the country code at three digits. For "+12345" the loop stops at
    // end 4, so the code is 123 and "45" stays in the text.
    while (end < rest.size() && end <= MaxCountryCodeDigits && IsAsciiDigit(rest.at(end)))
      ++end;
    if (end > 1)
      phone.countryCode = QStringView(rest).mid(1, end - 1).toInt();
    rest = Trim(rest.mid(end));
  }

  const qsizetype open = rest.indexOf(QLatin1Char('('));
  const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char(')'), open);
  // The brackets count as an area code only when no letter or digit comes before "(". "(555)
  // 123-4567" gives area "555", while "555 (1) 23" does not.
  const bool parenthesised = close > open && open >= 0 && SkipSeparators(rest, 0) >= open;
  if (parenthesised) {
    phone.areaCode = Trim(rest.mid(open + 1, close - open - 1));
    rest = rest.mid(close + 1);
  } else {
    // Without brackets, the first letter-and-digit run becomes the area code. For "+44 20 7946
    // 0958" that is "20", and the number is "7946 0958".
    const qsizetype start = SkipSeparators(rest, 0);
    qsizetype end = start;
    while (end < rest.size() && IsLetterOrDigit(rest.at(end)))
      ++end;
    phone.areaCode = rest.mid(start, end - start);
    rest = rest.mid(end);
  }
  phone.number = rest.mid(SkipSeparators(rest, 0));

  // A lone run such as "5551234" is a number, not an area code.
  if (phone.number.isEmpty() && !phone.areaCode.isEmpty() && !parenthesised) {
    phone.number = phone.areaCode;
    phone.areaCode.clear();
  }
  return phone;
}

QString FormatPhone(int countryCode, const QString &areaCode, const QString &number, bool withCountryCode)
{
  const QString area = Trim(areaCode), local = Trim(number);
  if (area.isEmpty() && local.isEmpty())
    return QString();
  QString text;
  if (withCountryCode)
    text = QLatin1Char('+') + QString::number(countryCode) + QLatin1Char(' ');
  // For example, FormatPhone(44, "20", "7946 0958", true) gives "+44 (20) 7946 0958". The final
  // Trim drops the trailing space when the number is empty.
  if (!area.isEmpty() || std::any_of(local.begin(), local.end(), [](QChar c) { return !IsLetterOrDigit(c); }))
    text += QLatin1Char('(') + area + QStringLiteral(") ");
  text += local;
  return Trim(text);
}

} // namespace KivGCMPhone
