/*
 * Serves as an in-memory country table that is also its own ICountryInfo. The cursor fCurrent
 * selects a row, and the private getters and setters read and write that row's fields. Current()
 * hands out this same object, so the row it shows follows the cursor when First, Next or
 * LocateCountryID later move it. Eof holds once Next passes the last row, or at once when there
 * are no rows, and the row accessors must not be used then.
 */
#pragma once

#include "KivGCM/ICountryInfo.h"
#include "KivGCM/ICountryTable.h"
#include "KivGCM/KivGCMCountryRow.h"

#include <QHash>

// A country table held in memory (the shipped rows, or rows a program made itself), for
// the places that format without a database.
class TGCMMemoryCountryTable : public ICountryTable, private ICountryInfo
{
public:
  explicit TGCMMemoryCountryTable(QList<TGCMCountryRow> rows);

  bool IsActive() const override { return true; }
  bool LocateCountryID(int countryID) override;
  void First() override { fCurrent = 0; }
  // Next stops one past the last row, so calling it again at the end keeps Eof true.
  void Next() override { if (fCurrent < fRows.size()) ++fCurrent; }
  bool Eof() const override { return fCurrent >= fRows.size(); }
  // Through private inheritance, callers reach the row fields only through the returned
  // ICountryInfo.
  ICountryInfo &Current() override { return *this; }

private:
  TGCMCountryRow &Row() { return fRows[fCurrent]; }
  const TGCMCountryRow &Row() const { return fRows.at(fCurrent); }

  int GetCountryID() const override { return Row().CountryID; }
  // It is defined out of line because it also moves the ID's entry in the index.
  void SetCountryID(int value) override;
  QString GetCode() const override { return Row().Code; }
  void SetCode(const QString &value) override { Row().Code = value; }
  QString GetISO3166Alpha2Code() const override { return Row().ISO3166Alpha2Code; }
  void SetISO3166Alpha2Code(const QString &value) override { Row().ISO3166Alpha2Code = value; }
  QString GetAOA() const override { return Row().AOA; }
  void SetAOA(const QString &value) override { Row().AOA = value; }
  QString GetAltName() const override { return Row().AltName; }
  void SetAltName(const QString &value) override { Row().AltName = value; }
  QString GetDescription() const override { return Row().Description; }
  void SetDescription(const QString &value) override { Row().Description = value; }
  int GetPhoneCountryCode() const override { return Row().PhoneCountryCode; }
  void SetPhoneCountryCode(int value) override { Row().PhoneCountryCode = value; }
  QString GetAndWord() const override { return Row().AndWord; }
  void SetAndWord(const QString &value) override { Row().AndWord = value; }
  QString GetGreetingFormat() const override { return Row().GreetingFormat; }
  void SetGreetingFormat(const QString &value) override { Row().GreetingFormat = value; }
  QString GetFullNameFormat() const override { return Row().FullNameFormat; }
  void SetFullNameFormat(const QString &value) override { Row().FullNameFormat = value; }
  QString GetAddressFormat() const override { return Row().AddressFormat; }
  void SetAddressFormat(const QString &value) override { Row().AddressFormat = value; }

  QList<TGCMCountryRow> fRows;
  // Maps CountryID to row index; for a duplicate ID it points at the first row holding it.
  QHash<int, qsizetype> fIndex;
  // Starts at 0, so a table with rows begins positioned on its first row.
  qsizetype fCurrent = 0;
};
