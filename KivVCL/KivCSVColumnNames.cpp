/*
 * Hands out unique column names, checked against a set of case-folded names already taken.
 */
#include "KivVCL/KivCSVColumnNames.h"

#include <algorithm>

bool TKivCSVColumnNames::Take(const QString &name)
{
  const qsizetype before = fFolded.size();
  fFolded.insert(name.toCaseFolded());
  return fFolded.size() > before;
}

QString TKivCSVColumnNames::Add(const QString &text, int column)
{
  if (!text.isEmpty() && Take(text))
    return text;
  // Column 4 (counted from 0) tries Field5 first, unless fNextNumber is already higher.
  fNextNumber = std::max(fNextNumber, column + 1);
  QString name;
  do
    name = QStringLiteral("Field%1").arg(fNextNumber++);
  while (!Take(name));
  return name;
}
