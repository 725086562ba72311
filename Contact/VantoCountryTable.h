#pragma once

#include "Data/VantoTable.h"
#include "KivGCM/ICountryInfoEx.h"
#include "KivGCM/ICountryTable.h"
#include "KivGCM/KivGCMCountryRecord.h"

#include <array>

// The Country table as a table component (tiCountry): its rows held in CountryID order,
// the current row typed through ICountryInfoEx over fields bound by name. Rows are written
// by posts of the dataset engine (only bulk inserts go in one statement): an update writes
// the values that differ from the row as read, with those read values in the WHERE, and
// fails when another user changed them meanwhile. Every change is reported on the table's
// change channel, so that the other components of the table on the connection read it again.
class TVantoCountryTable : public TVantoTable, public ICountryTable, private ICountryInfoEx
{
public:
  TVantoCountryTable();
  explicit TVantoCountryTable(TVantoConnection &connection);

  bool IsActive() const override { return Active(); }
  bool LocateCountryID(int countryID) override { return GotoID(countryID); }
  void First() override { TVantoTable::First(); }
  void Next() override { TVantoTable::Next(); }
  bool Eof() const override { return TVantoTable::Eof(); }
  ICountryInfo &Current() override { return *this; }
  ICountryInfoEx &CurrentEx() { return *this; }

  // The current row with its flags.
  TGCMCountryRecord Record() const { return ReadCountryRecord(*this); }
  // Every row in CountryID order; the position stays.
  QList<TGCMCountryRecord> Records();
  // Whether the table holds a row of CountryID; the position stays.
  bool Find(int countryID) const;
  // The rows whose changes wait to be applied to contacts, in CountryID order.
  QList<int> FormatNotApplied();

  // Adds Record as a new row.
  void InsertRecord(const TGCMCountryRecord &record);
  // Adds Records in one statement, then reads the rows again; for the program's bulk work.
  void InsertRecords(const QList<TGCMCountryRecord> &records);
  // Posts Record over the row of its CountryID. A record that waits for its changes to be
  // applied is always posted waiting, checked against the row as read: another workstation
  // may have applied the changes since, and the new change must not pass for applied.
  void UpdateRecord(const TGCMCountryRecord &record);
  // Sets FormatApplied of those of CountryIDs that have rows.
  void MarkFormatApplied(const QList<int> &countryIDs, bool applied);

protected:
  void BindFields() override;

private:
  // The columns in the order of the table.
  enum TColumn {
    cCountryID, cCode, cISO3166Alpha2Code, cAOA, cAltName, cDescription, cPhoneCountryCode, cAndWord,
    cGreetingFormat, cFullNameFormat, cAddressFormat, cDescriptionIsCustom, cPhoneCountryCodeIsCustom,
    cAndWordIsCustom, cGreetingFormatIsCustom, cFullNameFormatIsCustom, cAddressFormatIsCustom,
    cFormatApplied, cObsolete, cCustom, ColumnCount
  };
  // The names of the columns, in their order and spelling.
  static const QStringList &ColumnNames();
  // The values of Record's columns, in their order.
  static QVariantList ColumnValues(const TGCMCountryRecord &record);
  TKivField &Column(TColumn column) const;

  int GetCountryID() const override { return Column(cCountryID).AsInteger(); }
  void SetCountryID(int value) override { Column(cCountryID).SetValue(value); }
  QString GetCode() const override { return Column(cCode).AsString(); }
  void SetCode(const QString &value) override { Column(cCode).SetValue(value); }
  QString GetISO3166Alpha2Code() const override { return Column(cISO3166Alpha2Code).AsString(); }
  void SetISO3166Alpha2Code(const QString &value) override { Column(cISO3166Alpha2Code).SetValue(value); }
  QString GetAOA() const override { return Column(cAOA).AsString(); }
  void SetAOA(const QString &value) override { Column(cAOA).SetValue(value); }
  QString GetAltName() const override { return Column(cAltName).AsString(); }
  void SetAltName(const QString &value) override { Column(cAltName).SetValue(value); }
  QString GetDescription() const override { return Column(cDescription).AsString(); }
  void SetDescription(const QString &value) override { Column(cDescription).SetValue(value); }
  int GetPhoneCountryCode() const override { return Column(cPhoneCountryCode).AsInteger(); }
  void SetPhoneCountryCode(int value) override { Column(cPhoneCountryCode).SetValue(value); }
  QString GetAndWord() const override { return Column(cAndWord).AsString(); }
  void SetAndWord(const QString &value) override { Column(cAndWord).SetValue(value); }
  QString GetGreetingFormat() const override { return Column(cGreetingFormat).AsString(); }
  void SetGreetingFormat(const QString &value) override { Column(cGreetingFormat).SetValue(value); }
  QString GetFullNameFormat() const override { return Column(cFullNameFormat).AsString(); }
  void SetFullNameFormat(const QString &value) override { Column(cFullNameFormat).SetValue(value); }
  QString GetAddressFormat() const override { return Column(cAddressFormat).AsString(); }
  void SetAddressFormat(const QString &value) override { Column(cAddressFormat).SetValue(value); }

  bool GetDescriptionIsCustom() const override { return Column(cDescriptionIsCustom).AsBoolean(); }
  void SetDescriptionIsCustom(bool value) override { Column(cDescriptionIsCustom).SetValue(value); }
  bool GetPhoneCountryCodeIsCustom() const override { return Column(cPhoneCountryCodeIsCustom).AsBoolean(); }
  void SetPhoneCountryCodeIsCustom(bool value) override { Column(cPhoneCountryCodeIsCustom).SetValue(value); }
  bool GetAndWordIsCustom() const override { return Column(cAndWordIsCustom).AsBoolean(); }
  void SetAndWordIsCustom(bool value) override { Column(cAndWordIsCustom).SetValue(value); }
  bool GetGreetingFormatIsCustom() const override { return Column(cGreetingFormatIsCustom).AsBoolean(); }
  void SetGreetingFormatIsCustom(bool value) override { Column(cGreetingFormatIsCustom).SetValue(value); }
  bool GetFullNameFormatIsCustom() const override { return Column(cFullNameFormatIsCustom).AsBoolean(); }
  void SetFullNameFormatIsCustom(bool value) override { Column(cFullNameFormatIsCustom).SetValue(value); }
  bool GetAddressFormatIsCustom() const override { return Column(cAddressFormatIsCustom).AsBoolean(); }
  void SetAddressFormatIsCustom(bool value) override { Column(cAddressFormatIsCustom).SetValue(value); }
  bool GetFormatApplied() const override { return Column(cFormatApplied).AsBoolean(); }
  void SetFormatApplied(bool value) override { Column(cFormatApplied).SetValue(value); }
  bool GetObsolete() const override { return Column(cObsolete).AsBoolean(); }
  void SetObsolete(bool value) override { Column(cObsolete).SetValue(value); }
  bool GetCustom() const override { return Column(cCustom).AsBoolean(); }
  void SetCustom(bool value) override { Column(cCustom).SetValue(value); }

  // Puts Record's values and flags into the row being edited or inserted.
  void SetRecord(const TGCMCountryRecord &record);

  std::array<TKivField *, ColumnCount> fColumns{};
};
