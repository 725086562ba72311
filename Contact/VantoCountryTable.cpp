#include "Contact/VantoCountryTable.h"

#include "Contact/VantoCountryRows.h"
#include "KivVCL/KivError.h"

void TVantoCountryTable::SetConnection(TKivADOConnection *connection)
{
  Close();
  fConnection = connection;
}

void TVantoCountryTable::Open()
{
  Check(fConnection != nullptr, QStringLiteral("Internal Error: CountryTable has no connection."));
  fRecords = VantoCountryRows::ReadAll(*fConnection);
  fIndex.clear();
  fIndex.reserve(fRecords.size());
  for (qsizetype i = 0; i < fRecords.size(); ++i)
    fIndex.insert(fRecords.at(i).Row.CountryID, i);
  fCurrent = 0;
  fActive = true;
}

void TVantoCountryTable::Close()
{
  fActive = false;
  fRecords.clear();
  fIndex.clear();
  fCurrent = 0;
}

void TVantoCountryTable::Refresh()
{
  const int current = fActive && !Eof() ? Rec().Row.CountryID : 0;
  Open();
  if (current && !LocateCountryID(current))
    fCurrent = 0;
}

bool TVantoCountryTable::LocateCountryID(int countryID)
{
  const auto it = fIndex.constFind(countryID);
  if (it == fIndex.cend())
    return false;
  fCurrent = *it;
  return true;
}

const TGCMCountryRecord *TVantoCountryTable::Find(int countryID) const
{
  const auto it = fIndex.constFind(countryID);
  return it == fIndex.cend() ? nullptr : &fRecords.at(*it);
}

TGCMCountryRecord &TVantoCountryTable::Rec()
{
  Check(fActive && fCurrent < fRecords.size(), QStringLiteral("Internal Error: CountryTable has no current row."));
  return fRecords[fCurrent];
}

const TGCMCountryRecord &TVantoCountryTable::Rec() const
{
  Check(fActive && fCurrent < fRecords.size(), QStringLiteral("Internal Error: CountryTable has no current row."));
  return fRecords.at(fCurrent);
}
