#pragma once

#include "Data/VantoTable.h"
#include "KivGCM/IContactTable.h"

#include <memory>

class IGCMDatabase;
class TNameInfoHelper;
class TAddressInfoHelper;
class TPhoneInfoHelper;
class TEmailInfoHelper;

// The Contact table as a table component (tiContact). Every save derives what the parts of
// a contact imply before the row is written: the journal name, the names, address blocks,
// phones and e-mails (cut to their columns), the marks of a deceased contact, the staff and
// ministry address types, the plain text of the notes, and a log entry when a name text
// changes. The server's trigger checks the row and logs the column changes.
class TVantoContactTable : public TVantoTable, public IContactTable
{
public:
  TVantoContactTable();
  ~TVantoContactTable() override;

  // What the formatters and the recheck use (the contact module); needed before Open.
  void SetGCMDatabase(IGCMDatabase *database) { fDatabase = database; }
  void Open() override;

  // Edits every row, recomputes it and posts it when something changed; for Contact IDs
  // only, else every row. The table is read for the run with "WHERE ContactID = ANY".
  void Recheck(const QList<int> &contactIDs);

  // IContactTable
  int GetContactID() const override { return GetID(); }
  void SetContactID(int contactID) override { SetID(contactID); }
  bool IsFirst() const override { return RecNo() <= 1; }
  bool IsLast() const override { return RecNo() >= RecordCount(); }
  bool IsOpen() const override { return Active(); }
  void Edit() override;
  void Post() override { TVantoTable::Post(); }
  void Cancel() override { TVantoTable::Cancel(); }
  void Append() override { TVantoTable::Append(); }
  bool Locate(const QString &fieldName, const QVariant &value) override { return TVantoTable::Locate(fieldName, value); }
  void LocateContactID(int contactID) override { FindIDOrFail(contactID); }
  void Prior() override { TVantoTable::Prior(); }
  void Next() override { TVantoTable::Next(); }
  int MainAddressCountryID() override;
  TNameInfoHelper &NameInfo() override;
  TAddressInfoHelper &AddressInfo() override;
  TPhoneInfoHelper &PhoneInfo() override;
  TEmailInfoHelper &EmailInfo() override;
  IGCMDatabase &GCMDatabase() override;
  int FieldIndex(const QString &fieldName) const override;
  QVariant Value(int field) const override { return Field(field).Value(); }
  QVariant OldValue(int field) const override { return OldFieldValue(field); }
  void SetValue(int field, const QVariant &value) override { Field(field).SetValue(value); }

protected:
  void BindFields() override;
  void DoEvent(TKivDataSetEvent event) override;

private:
  void BeforePost();
  void SetIfChanged(const QString &column, const QVariant &value);
  // The log text of the first changed name text of an edited row ("" when none changed).
  QString NameChangeText() const;
  // The saved row's titles, family name, suffix and mailing city and state join the
  // module's lookup lists.
  void AddToLookupLists();
  int QueryNextContactID();

  IGCMDatabase *fDatabase = nullptr;
  std::unique_ptr<TNameInfoHelper> fName;
  std::unique_ptr<TAddressInfoHelper> fAddress;
  std::unique_ptr<TPhoneInfoHelper> fPhone;
  std::unique_ptr<TEmailInfoHelper> fEmail;
  bool fWasEdit = false;
  QString fNameChange;
};
