/*
 * Declares a getter and setter for each country column of a dataset's current row, so formatters
 * can read country settings without knowing the dataset's type.
 */
#pragma once

#include <QString>

// Typed access to the current row of any dataset that has the country columns.
class ICountryInfo
{
public:
  virtual ~ICountryInfo() = default;

  virtual int GetCountryID() const = 0;
  virtual void SetCountryID(int value) = 0;
  virtual QString GetCode() const = 0;
  virtual void SetCode(const QString &value) = 0;
  virtual QString GetISO3166Alpha2Code() const = 0;
  virtual void SetISO3166Alpha2Code(const QString &value) = 0;
  virtual QString GetAOA() const = 0;
  virtual void SetAOA(const QString &value) = 0;
  virtual QString GetAltName() const = 0;
  virtual void SetAltName(const QString &value) = 0;
  // The address block uses Description as its Country line unless the address is in the
  // mailing-from country.
  virtual QString GetDescription() const = 0;
  virtual void SetDescription(const QString &value) = 0;
  virtual int GetPhoneCountryCode() const = 0;
  virtual void SetPhoneCountryCode(int value) = 0;
  // AndWord is passed to EvaluateFormat together with AddressFormat when an address block is
  // built.
  virtual QString GetAndWord() const = 0;
  virtual void SetAndWord(const QString &value) = 0;
  virtual QString GetGreetingFormat() const = 0;
  virtual void SetGreetingFormat(const QString &value) = 0;
  virtual QString GetFullNameFormat() const = 0;
  virtual void SetFullNameFormat(const QString &value) = 0;
  virtual QString GetAddressFormat() const = 0;
  virtual void SetAddressFormat(const QString &value) = 0;
};
