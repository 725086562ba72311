#pragma once

#include "KivGCM/KivGCMCountryRow.h"

#include <array>

class ICountryInfo;
class ICountryInfoEx;

// The six columns a user may change away from the reference data, in their fixed order.
enum TGCMCustomColumn { ccDescription, ccPhoneCountryCode, ccAndWord, ccGreetingFormat, ccFullNameFormat, ccAddressFormat };
constexpr int GCMCustomColumnCount = 6;

// A customisable value as text (PhoneCountryCode as its decimal number).
QString CustomValue(const TGCMCountryRow &row, int column);
// Copies one customisable value from Source to Target.
void CopyCustomValue(const TGCMCountryRow &source, TGCMCountryRow &target, int column);

// A row of the Country table: the country data and its flags.
struct TGCMCountryRecord {
  TGCMCountryRow Row;
  std::array<bool, GCMCustomColumnCount> IsCustom{};  // indexed by TGCMCustomColumn
  bool FormatApplied = true;
  bool Obsolete = false;
  bool Custom = false;

  bool operator==(const TGCMCountryRecord &other) const = default;
  bool SameFlags(const TGCMCountryRecord &other) const;
};

// Reading and writing the current row of a dataset through its interfaces.
TGCMCountryRow ReadCountryRow(const ICountryInfo &info);
void WriteCountryRow(const TGCMCountryRow &row, ICountryInfo &info);
TGCMCountryRecord ReadCountryRecord(const ICountryInfoEx &info);
void WriteCountryFlags(const TGCMCountryRecord &record, ICountryInfoEx &info);
