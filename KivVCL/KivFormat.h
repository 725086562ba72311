#pragma once

#include <QString>
#include <QStringBuilder>
#include <initializer_list>

// One argument of KivFormat: an integer, a floating-point number, a pointer or a string.
class TKivFormatArg
{
public:
  enum TKind { Signed, Unsigned, Float, Pointer, String };

  TKivFormatArg(int value) : fKind(Signed), fSigned(value), fBits(32) {}
  TKivFormatArg(long value) : fKind(Signed), fSigned(value), fBits(64) {}
  TKivFormatArg(long long value) : fKind(Signed), fSigned(value), fBits(64) {}
  TKivFormatArg(unsigned value) : fKind(Unsigned), fUnsigned(value), fBits(32) {}
  TKivFormatArg(unsigned long value) : fKind(Unsigned), fUnsigned(value), fBits(64) {}
  TKivFormatArg(unsigned long long value) : fKind(Unsigned), fUnsigned(value), fBits(64) {}
  TKivFormatArg(double value) : fKind(Float), fFloat(value) {}
  TKivFormatArg(const void *value) : fKind(Pointer), fPointer(value) {}
  TKivFormatArg(const QString &value) : fKind(String), fString(value) {}
  TKivFormatArg(const char *value) : fKind(String), fString(QString::fromUtf8(value)) {}
  TKivFormatArg(QStringView value) : fKind(String), fString(value.toString()) {}
  TKivFormatArg(QLatin1String value) : fKind(String), fString(value) {}
  template <typename A, typename B> TKivFormatArg(const QStringBuilder<A, B> &value) : fKind(String), fString(value) {}
  TKivFormatArg(bool) = delete; // a truth value has no format letter

  TKind Kind() const { return fKind; }
  qint64 SignedValue() const { return fSigned; }
  // The value as an unsigned number; a negative number as the two's complement of its width.
  quint64 UnsignedValue() const;
  double FloatValue() const { return fFloat; }
  const void *PointerValue() const { return fPointer; }
  const QString &StringValue() const { return fString; }

private:
  TKind fKind;
  qint64 fSigned = 0;
  quint64 fUnsigned = 0;
  double fFloat = 0;
  const void *fPointer = nullptr;
  QString fString;
  int fBits = 64;
};

// Formats Args into Format, whose specifiers are those of TFormatStrGobbler
// ("%[index:][-][width][.precision]type"; "%%" is a percent sign):
//   d  signed decimal; the precision is the minimum number of digits (zeros in front)
//   u  unsigned decimal (a negative number as the two's complement of its width); precision as d
//   x  upper-case hexadecimal of the unsigned value; precision as d
//   e  scientific, "-d.ddd...E+ddd"; the precision is the number of significant digits (15)
//   f  fixed, the precision is the number of decimals (2)
//   g  the shorter of fixed and scientific, at most precision significant digits (15)
//   n  as f with "," between groups of three digits
//   m  money in the C locale's form: no currency sign, no grouping, as f (2 decimals)
//   p  the pointer as upper-case hexadecimal with two digits per byte
//   s  the string; the precision is the maximum number of characters
// The decimal separator is ".". A width pads with blanks in front, after "-" behind. A
// specifier without index takes the argument after the previous specifier's (the first 0).
// A specifier whose letter does not fit its argument's kind (d u x: integers; e f g m n:
// floating point; p: pointers; s: strings), an index past the last argument or a malformed
// specifier fails with EKivError: translated formats are outside input.
QString KivFormat(const QString &format, std::initializer_list<TKivFormatArg> args);

// A message of the formatter itself (mark its text with QT_TRANSLATE_NOOP("QObject", ...)):
// the translation formatted by KivFormat, or the English text when the translation does not
// fit the arguments, so that a faulty translation of these messages neither hides the failure
// being reported nor fails again while reporting it.
QString KivFormatOwnMessage(const char *sourceText, std::initializer_list<TKivFormatArg> args);
