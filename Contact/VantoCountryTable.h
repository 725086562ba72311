#pragma once

#include "KivGCM/ICountryInfoEx.h"
#include "KivGCM/ICountryTable.h"
#include "KivGCM/KivGCMCountryRecord.h"

#include <QHash>

class TKivADOConnection;

// The Country table as the contact module keeps it open: its rows read into memory in
// CountryID order, found by CountryID without a query. Writes go to the database through
// VantoCountryRows; Refresh reads the rows again afterwards.
class TVantoCountryTable : public ICountryTable, private ICountryInfoEx
{
public:
  TVantoCountryTable() = default;
  TVantoCountryTable(const TVantoCountryTable &) = delete;
  TVantoCountryTable &operator=(const TVantoCountryTable &) = delete;

  TKivADOConnection *Connection() const { return fConnection; }
  void SetConnection(TKivADOConnection *connection);
  void Open();
  void Close();
  // Reads the rows again, staying on the current CountryID when it still exists.
  void Refresh();

  bool IsActive() const override { return fActive; }
  bool LocateCountryID(int countryID) override;
  void First() override { fCurrent = 0; }
  void Next() override { if (fCurrent < fRecords.size()) ++fCurrent; }
  bool Eof() const override { return fCurrent >= fRecords.size(); }
  ICountryInfo &Current() override { return *this; }
  ICountryInfoEx &CurrentEx() { return *this; }

  const QList<TGCMCountryRecord> &Records() const { return fRecords; }
  // The row of CountryID, or nullptr.
  const TGCMCountryRecord *Find(int countryID) const;

private:
  TGCMCountryRecord &Rec();
  const TGCMCountryRecord &Rec() const;

  int GetCountryID() const override { return Rec().Row.CountryID; }
  void SetCountryID(int value) override { Rec().Row.CountryID = value; }
  QString GetCode() const override { return Rec().Row.Code; }
  void SetCode(const QString &value) override { Rec().Row.Code = value; }
  QString GetISO3166Alpha2Code() const override { return Rec().Row.ISO3166Alpha2Code; }
  void SetISO3166Alpha2Code(const QString &value) override { Rec().Row.ISO3166Alpha2Code = value; }
  QString GetAOA() const override { return Rec().Row.AOA; }
  void SetAOA(const QString &value) override { Rec().Row.AOA = value; }
  QString GetAltName() const override { return Rec().Row.AltName; }
  void SetAltName(const QString &value) override { Rec().Row.AltName = value; }
  QString GetDescription() const override { return Rec().Row.Description; }
  void SetDescription(const QString &value) override { Rec().Row.Description = value; }
  int GetPhoneCountryCode() const override { return Rec().Row.PhoneCountryCode; }
  void SetPhoneCountryCode(int value) override { Rec().Row.PhoneCountryCode = value; }
  QString GetAndWord() const override { return Rec().Row.AndWord; }
  void SetAndWord(const QString &value) override { Rec().Row.AndWord = value; }
  QString GetGreetingFormat() const override { return Rec().Row.GreetingFormat; }
  void SetGreetingFormat(const QString &value) override { Rec().Row.GreetingFormat = value; }
  QString GetFullNameFormat() const override { return Rec().Row.FullNameFormat; }
  void SetFullNameFormat(const QString &value) override { Rec().Row.FullNameFormat = value; }
  QString GetAddressFormat() const override { return Rec().Row.AddressFormat; }
  void SetAddressFormat(const QString &value) override { Rec().Row.AddressFormat = value; }

  bool GetDescriptionIsCustom() const override { return Rec().IsCustom[ccDescription]; }
  void SetDescriptionIsCustom(bool value) override { Rec().IsCustom[ccDescription] = value; }
  bool GetPhoneCountryCodeIsCustom() const override { return Rec().IsCustom[ccPhoneCountryCode]; }
  void SetPhoneCountryCodeIsCustom(bool value) override { Rec().IsCustom[ccPhoneCountryCode] = value; }
  bool GetAndWordIsCustom() const override { return Rec().IsCustom[ccAndWord]; }
  void SetAndWordIsCustom(bool value) override { Rec().IsCustom[ccAndWord] = value; }
  bool GetGreetingFormatIsCustom() const override { return Rec().IsCustom[ccGreetingFormat]; }
  void SetGreetingFormatIsCustom(bool value) override { Rec().IsCustom[ccGreetingFormat] = value; }
  bool GetFullNameFormatIsCustom() const override { return Rec().IsCustom[ccFullNameFormat]; }
  void SetFullNameFormatIsCustom(bool value) override { Rec().IsCustom[ccFullNameFormat] = value; }
  bool GetAddressFormatIsCustom() const override { return Rec().IsCustom[ccAddressFormat]; }
  void SetAddressFormatIsCustom(bool value) override { Rec().IsCustom[ccAddressFormat] = value; }
  bool GetFormatApplied() const override { return Rec().FormatApplied; }
  void SetFormatApplied(bool value) override { Rec().FormatApplied = value; }
  bool GetObsolete() const override { return Rec().Obsolete; }
  void SetObsolete(bool value) override { Rec().Obsolete = value; }
  bool GetCustom() const override { return Rec().Custom; }
  void SetCustom(bool value) override { Rec().Custom = value; }

  TKivADOConnection *fConnection = nullptr;
  bool fActive = false;
  QList<TGCMCountryRecord> fRecords;
  QHash<int, qsizetype> fIndex;
  qsizetype fCurrent = 0;
};
