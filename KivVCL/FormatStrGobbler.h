#pragma once

#include <QString>

// One format specifier as written: "%", an optional argument index and ":", an optional
// "-", an optional width, an optional "." and precision, and the type letter.
struct TFormatSpecifier {
  QString Text;   // as written, from "%" to the type letter
  int Index = -1; // the explicit argument index, -1 when there is none
  bool LeftAligned = false;
  int Width = -1;     // -1 when absent
  int Precision = -1; // -1 when absent
  QChar Type;         // the type letter in upper case
  bool HasIndex() const { return Index >= 0; }
};

// The classes of arguments the type letters stand for.
enum class TFormatClass { Integer = 0, Float = 1, Pointer = 2, String = 3 };

// The class of type letter Type (D U X integer; E F G M N float; P pointer; S string);
// another letter fails with "Internal Error: Unexpected format type (Written)".
TFormatClass FormatClassOf(QChar type, const QString &written);
// "integer", "floating point", "pointer" or "string", for messages.
QString FormatClassName(TFormatClass formatClass);

// Reads a format text from left to right, one piece at a time: a run of plain text, a
// literal percent sign ("%%"), or a specifier. "%" before a blank or at the end of the text
// is plain text. A malformed specifier fails with "Invalid Format Specifier: " followed by
// the text from its "%" to the end.
class TFormatStrGobbler
{
public:
  enum TPiece { Text, Percent, Specifier };

  explicit TFormatStrGobbler(const QString &format) : fFormat(format) {}

  // Reads the next piece; false at the end of the text.
  bool Next();

  TPiece Piece() const { return fPiece; }
  // The piece as written (for Percent "%%").
  QStringView Written() const { return QStringView(fFormat).mid(fStart, fEnd - fStart); }
  // The specifier read last (valid when Piece() is Specifier).
  const TFormatSpecifier &Spec() const { return fSpec; }

private:
  void ReadSpecifier();
  int ReadNumber(qsizetype &position) const;
  [[noreturn]] void Invalid() const;

  QString fFormat;
  qsizetype fStart = 0;
  qsizetype fEnd = 0;
  TPiece fPiece = Text;
  TFormatSpecifier fSpec;
};
