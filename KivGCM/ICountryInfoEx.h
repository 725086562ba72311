#pragma once

#include "KivGCM/ICountryInfo.h"

// The country columns and the row's flags: which values differ from the reference data,
// whether a change still waits to be applied to contacts, obsolete and locally made rows.
class ICountryInfoEx : public ICountryInfo
{
public:
  virtual bool GetDescriptionIsCustom() const = 0;
  virtual void SetDescriptionIsCustom(bool value) = 0;
  virtual bool GetPhoneCountryCodeIsCustom() const = 0;
  virtual void SetPhoneCountryCodeIsCustom(bool value) = 0;
  virtual bool GetAndWordIsCustom() const = 0;
  virtual void SetAndWordIsCustom(bool value) = 0;
  virtual bool GetGreetingFormatIsCustom() const = 0;
  virtual void SetGreetingFormatIsCustom(bool value) = 0;
  virtual bool GetFullNameFormatIsCustom() const = 0;
  virtual void SetFullNameFormatIsCustom(bool value) = 0;
  virtual bool GetAddressFormatIsCustom() const = 0;
  virtual void SetAddressFormatIsCustom(bool value) = 0;
  virtual bool GetFormatApplied() const = 0;
  virtual void SetFormatApplied(bool value) = 0;
  virtual bool GetObsolete() const = 0;
  virtual void SetObsolete(bool value) = 0;
  virtual bool GetCustom() const = 0;
  virtual void SetCustom(bool value) = 0;
};
