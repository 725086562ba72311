#pragma once

#include <QString>

// Phone numbers: split into country code, area code and local number, and written back in
// the one display form the program stores.
namespace KivGCMPhone {

struct TParsedPhone {
  int countryCode = 0;
  QString areaCode;
  QString number;
};

// Reads "+44 20 7946 0958", "(555) 123-4567", "555-1234" and the like. The country code is
// DefaultCode unless the text begins with "+" and digits; it is at most the first three of
// them, as no country code is longer, and the digits after those stay in the number.
TParsedPhone ParsePhone(const QString &text, int defaultCode);

// "+code " when WithCountryCode, "(area) " when there is an area code or the number holds a
// separator, then the number; "" when area and number are both empty.
QString FormatPhone(int countryCode, const QString &areaCode, const QString &number, bool withCountryCode);

} // namespace KivGCMPhone
