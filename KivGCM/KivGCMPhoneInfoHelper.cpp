/*
 * Binds the text, IsOperational and CountryID columns of every phone type, plus MainPhoneType. On
 * save, Recompute normalises each phone into the display form of KivGCMPhone and settles its
 * country. It then keeps an operational main phone, or else moves the main phone to the first
 * non-empty phone in preference order. SetPhoneText is the entry path that marks a newly typed
 * phone operational.
 */
#include "KivGCM/KivGCMPhoneInfoHelper.h"

#include "KivGCM/IGCMDatabase.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivGCM/KivGCMPhone.h"
#include "KivGCM/KivGCMText.h"
#include "KivVCL/KivError.h"

using KivGCMText::Trim;

TPhoneInfoHelper::TPhoneInfoHelper(IContactTable &table) : fMainPhoneType(table, QStringLiteral("MainPhoneType"))
{
  for (int type = 0; type < KivGCMPhoneTypes::PhoneTypeCount; ++type) {
    const QString column = KivGCMPhoneTypes::PhoneColumn(type);
    // Each phone type binds three columns, whose names all come from its PhoneColumn.
    fPhones[type] = Phone{TGCMBoundField(table, column), TGCMBoundField(table, column + QStringLiteral("IsOperational")),
                          TGCMBoundField(table, column + QStringLiteral("CountryID"))};
  }
}

const TPhoneInfoHelper::Phone &TPhoneInfoHelper::At(int phoneType) const
{
  Check(phoneType >= 0 && phoneType < KivGCMPhoneTypes::PhoneTypeCount, QStringLiteral("Internal Error: Unexpected PhoneType."));
  return fPhones[phoneType];
}

const TGCMBoundField &TPhoneInfoHelper::Text(int phoneType) const { return At(phoneType).text; }
const TGCMBoundField &TPhoneInfoHelper::IsOperational(int phoneType) const { return At(phoneType).isOperational; }
const TGCMBoundField &TPhoneInfoHelper::CountryID(int phoneType) const { return At(phoneType).countryID; }

int TPhoneInfoHelper::MainPhoneType() const
{
  const int type = fMainPhoneType.Int();
  Check(type >= 0 && type < KivGCMPhoneTypes::PhoneTypeCount, QStringLiteral("Internal Error: Unexpected Phone Type."));
  return type;
}

void TPhoneInfoHelper::RecomputePhone(const Phone &phone, IGCMDatabase &database, int mainAddressCountryID)
{
  // A cleared phone has no text, is not operational and has a null country.
  const auto clear = [&phone] {
    phone.text.SetText(QString());
    phone.isOperational.SetBool(false);
    phone.countryID.SetNullableInt(std::nullopt);
  };
  const QString text = Trim(phone.text.Text());
  if (text.isEmpty()) {
    clear();
    return;
  }
  ICountryTable &countries = database.CountryTable();
  const int mailingFrom = database.GetMailingFromCountryID();
  const std::optional<int> countryID = phone.countryID.NullableInt();
  // The stored country of the phone, or else the main address's country, supplies the code used
  // when the text has no "+code".
  const KivGCMPhone::TParsedPhone parsed =
      KivGCMPhone::ParsePhone(text, KivGCMCountryLookup::CountryPhoneCode(countries, countryID.value_or(mainAddressCountryID)));
  // A text with neither an area code nor a number ("+", "-", "()") formats to nothing: it
  // is stored as a cleared phone, not as an empty one still operational with a country.
  if (Trim(parsed.areaCode).isEmpty() && Trim(parsed.number).isEmpty()) {
    clear();
    return;
  }
  // When the text was edited or no country is stored, the country is chosen again from the parsed
  // code. The candidates are the stored country first, then the main address country, then the
  // database default.
  if (phone.text.Changed() || !countryID) {
    QList<int> candidates;
    if (countryID)
      candidates.append(*countryID);
    candidates << mainAddressCountryID << database.GetDefaultCountryID();
    const int chosen = KivGCMCountryLookup::PhoneCodeToCountry(countries, parsed.countryCode, candidates).countryID;
    // The country code is written only when the chosen country differs from the country mail is
    // sent from.
    phone.text.SetText(KivGCMPhone::FormatPhone(parsed.countryCode, parsed.areaCode, parsed.number, chosen != mailingFrom));
    // A chosen ID of 0 is stored as null.
    phone.countryID.SetNullableInt(chosen ? std::optional<int>(chosen) : std::nullopt);
  } else {
    const int code = KivGCMCountryLookup::CountryPhoneCode(countries, *countryID);
    // Here the stored country wins: its phone code, not any code parsed from the unchanged text,
    // is the one written.
    phone.text.SetText(KivGCMPhone::FormatPhone(code, parsed.areaCode, parsed.number, *countryID != mailingFrom));
  }
}

void TPhoneInfoHelper::Recompute(IGCMDatabase &database, int mainAddressCountryID)
{
  // Every phone is recomputed first, so the main-phone choice below sees cleared texts.
  for (const Phone &phone : fPhones)
    RecomputePhone(phone, database, mainAddressCountryID);
  const int main = MainPhoneType();
  if (fPhones[main].isOperational.Bool())
    return;
  // If the main phone is not operational, the first phone with text in preference order becomes
  // main. If every phone is empty, MainPhoneType stays as it was.
  for (int type : KivGCMPhoneTypes::MainPhonePreference())
    if (!Trim(fPhones[type].text.Text()).isEmpty()) {
      fMainPhoneType.SetInt(type);
      return;
    }
}

void TPhoneInfoHelper::SetPhoneText(int phoneType, const QString &text)
{
  const Phone &phone = At(phoneType);
  // The comparison uses the untrimmed texts, and a text that is blank after trimming never sets
  // the phone operational.
  const bool different = phone.text.Text() != text;
  phone.text.SetText(text);
  if (different && !Trim(text).isEmpty())
    phone.isOperational.SetBool(true);
}
