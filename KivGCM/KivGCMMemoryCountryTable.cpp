/*
 * Keeps a hash from CountryID to row index, so that LocateCountryID moves the cursor without a
 * scan.
 */
#include "KivGCM/KivGCMMemoryCountryTable.h"

TGCMMemoryCountryTable::TGCMMemoryCountryTable(QList<TGCMCountryRow> rows) : fRows(std::move(rows))
{
  // The rows are filled in from the back, so that for a duplicate ID the first row holding it
  // wins.
  for (qsizetype i = fRows.size() - 1; i >= 0; --i)
    fIndex.insert(fRows.at(i).CountryID, i);
}

bool TGCMMemoryCountryTable::LocateCountryID(int countryID)
{
  const auto found = fIndex.constFind(countryID);
  if (found == fIndex.constEnd())
    return false;
  fCurrent = found.value();
  return true;
}

void TGCMMemoryCountryTable::SetCountryID(int value)
{
  // The old key is dropped only when it points at this row, so a duplicate ID held by another row
  // stays indexed.
  if (fIndex.value(Row().CountryID, -1) == fCurrent)
    fIndex.remove(Row().CountryID);
  Row().CountryID = value;
  fIndex.insert(value, fCurrent);
}
