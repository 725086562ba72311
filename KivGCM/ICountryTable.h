#pragma once

class ICountryInfo;

// The open country table as the formatters use it: find a row by CountryID, walk the
// rows, and read the current row through ICountryInfo.
class ICountryTable
{
public:
  virtual ~ICountryTable() = default;

  virtual bool IsActive() const = 0;
  // Makes the row with CountryID current; false when there is none.
  virtual bool LocateCountryID(int countryID) = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // The current row.
  virtual ICountryInfo &Current() = 0;
};
