#pragma once

#include <QString>
#include <QVariant>

class IGCMDatabase;
class TNameInfoHelper;
class TAddressInfoHelper;
class TPhoneInfoHelper;
class TEmailInfoHelper;

// A dataset of contact rows as the formatters see it. Everything acts on the current row.
class IContactTable
{
public:
  virtual ~IContactTable() = default;

  virtual int GetContactID() const = 0;
  virtual void SetContactID(int contactID) = 0;
  virtual bool IsFirst() const = 0;
  virtual bool IsLast() const = 0;
  virtual bool IsOpen() const = 0;
  // Puts the row into edit state (nothing when it already is); called before any derived
  // field is written.
  virtual void Edit() = 0;
  virtual void Post() = 0;
  virtual void Cancel() = 0;
  virtual void Append() = 0;
  virtual bool Locate(const QString &fieldName, const QVariant &value) = 0;
  // Fails with "<key field> (<id>) not found." when absent.
  virtual void LocateContactID(int contactID) = 0;
  virtual void Prior() = 0;
  virtual void Next() = 0;
  // The CountryID of the mailing address.
  virtual int MainAddressCountryID() = 0;
  virtual TNameInfoHelper &NameInfo() = 0;
  virtual TAddressInfoHelper &AddressInfo() = 0;
  virtual TPhoneInfoHelper &PhoneInfo() = 0;
  virtual TEmailInfoHelper &EmailInfo() = 0;
  virtual IGCMDatabase &GCMDatabase() = 0;

  // Field access, bound by index once. FieldIndex is -1 for a column the table lacks.
  virtual int FieldIndex(const QString &fieldName) const = 0;
  virtual QVariant Value(int field) const = 0;
  // The value as last read from or posted to the database (null for a new row).
  virtual QVariant OldValue(int field) const = 0;
  virtual void SetValue(int field, const QVariant &value) = 0;
};
