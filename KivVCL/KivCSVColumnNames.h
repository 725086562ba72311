#pragma once

#include <QSet>
#include <QString>

// Names the columns of a CSV table one by one, in column order: the header's text when it
// is not empty and no earlier column has it (letter case aside, as field names match),
// else "FieldN" with the smallest N from the column's number on that no column has yet.
// Each name costs a set look-up, so a long header line is named in linear time.
class TKivCSVColumnNames
{
public:
  // The name of the column at Column (counted from 0), whose header text is Text.
  QString Add(const QString &text, int column);

private:
  // Takes Name when no column has it yet.
  bool Take(const QString &name);

  QSet<QString> fFolded;  // the names taken, case-folded
  // No "FieldN" below this number is free: a number is passed over only once it is taken.
  int fNextNumber = 1;
};
