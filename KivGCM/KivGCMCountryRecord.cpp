/*
 * Maps between the row structs and the current row of a dataset seen through ICountryInfo and
 * ICountryInfoEx. It also gives access to the six customisable values by column index, so callers
 * can loop over them. Values and flags are read together by ReadCountryRecord but written in two
 * separate calls, WriteCountryRow and WriteCountryFlags.
 */
#include "KivGCM/KivGCMCountryRecord.h"

#include "KivGCM/ICountryInfoEx.h"
#include "KivVCL/KivError.h"

QString CustomValue(const TGCMCountryRow &row, int column)
{
  switch (column) {
  case ccDescription: return row.Description;
  // The phone code is turned into decimal text so that all six values compare as strings; 49
  // becomes "49".
  case ccPhoneCountryCode: return QString::number(row.PhoneCountryCode);
  case ccAndWord: return row.AndWord;
  case ccGreetingFormat: return row.GreetingFormat;
  case ccFullNameFormat: return row.FullNameFormat;
  case ccAddressFormat: return row.AddressFormat;
  }
  // Reached for any column outside 0 to 5, since the switch has no default.
  throw EKivError(QStringLiteral("Internal Error: Unexpected country column."));
}

void CopyCustomValue(const TGCMCountryRow &source, TGCMCountryRow &target, int column)
{
  switch (column) {
  case ccDescription: target.Description = source.Description; return;
  case ccPhoneCountryCode: target.PhoneCountryCode = source.PhoneCountryCode; return;
  case ccAndWord: target.AndWord = source.AndWord; return;
  case ccGreetingFormat: target.GreetingFormat = source.GreetingFormat; return;
  case ccFullNameFormat: target.FullNameFormat = source.FullNameFormat; return;
  case ccAddressFormat: target.AddressFormat = source.AddressFormat; return;
  }
  // Same rule as in CustomValue: an index outside 0 to 5 throws and Target is left unchanged.
  throw EKivError(QStringLiteral("Internal Error: Unexpected country column."));
}

bool TGCMCountryRecord::SameFlags(const TGCMCountryRecord &other) const
{
  // Compares only the flags, not Row; PlanCountryMerge compares Row separately.
  return IsCustom == other.IsCustom && FormatApplied == other.FormatApplied && Obsolete == other.Obsolete && Custom == other.Custom;
}

TGCMCountryRow ReadCountryRow(const ICountryInfo &info)
{
  // The brace order must follow the field order of TGCMCountryRow: the ID, Description, AltName,
  // Code, the alpha-2 code, AOA, the phone code, AndWord, and then the three formats.
  return TGCMCountryRow{info.GetCountryID(), info.GetDescription(), info.GetAltName(), info.GetCode(),
                        info.GetISO3166Alpha2Code(), info.GetAOA(), info.GetPhoneCountryCode(), info.GetAndWord(),
                        info.GetGreetingFormat(), info.GetFullNameFormat(), info.GetAddressFormat()};
}

void WriteCountryRow(const TGCMCountryRow &row, ICountryInfo &info)
{
  // Writes every field, CountryID included, so the current row's ID is overwritten as well.
  info.SetCountryID(row.CountryID);
  info.SetCode(row.Code);
  info.SetISO3166Alpha2Code(row.ISO3166Alpha2Code);
  info.SetAOA(row.AOA);
  info.SetAltName(row.AltName);
  info.SetDescription(row.Description);
  info.SetPhoneCountryCode(row.PhoneCountryCode);
  info.SetAndWord(row.AndWord);
  info.SetGreetingFormat(row.GreetingFormat);
  info.SetFullNameFormat(row.FullNameFormat);
  info.SetAddressFormat(row.AddressFormat);
}

TGCMCountryRecord ReadCountryRecord(const ICountryInfoEx &info)
{
  TGCMCountryRecord record;
  record.Row = ReadCountryRow(info);
  // Filled in TGCMCustomColumn order, which matches the indexes that WriteCountryFlags reads.
  record.IsCustom = {info.GetDescriptionIsCustom(), info.GetPhoneCountryCodeIsCustom(), info.GetAndWordIsCustom(),
                     info.GetGreetingFormatIsCustom(), info.GetFullNameFormatIsCustom(), info.GetAddressFormatIsCustom()};
  record.FormatApplied = info.GetFormatApplied();
  record.Obsolete = info.GetObsolete();
  record.Custom = info.GetCustom();
  return record;
}

void WriteCountryFlags(const TGCMCountryRecord &record, ICountryInfoEx &info)
{
  info.SetDescriptionIsCustom(record.IsCustom[ccDescription]);
  info.SetPhoneCountryCodeIsCustom(record.IsCustom[ccPhoneCountryCode]);
  info.SetAndWordIsCustom(record.IsCustom[ccAndWord]);
  info.SetGreetingFormatIsCustom(record.IsCustom[ccGreetingFormat]);
  info.SetFullNameFormatIsCustom(record.IsCustom[ccFullNameFormat]);
  info.SetAddressFormatIsCustom(record.IsCustom[ccAddressFormat]);
  // Writes only the flags; the row values go through WriteCountryRow.
  info.SetFormatApplied(record.FormatApplied);
  info.SetObsolete(record.Obsolete);
  info.SetCustom(record.Custom);
}
