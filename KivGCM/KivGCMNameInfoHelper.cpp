/*
 * Binds the name columns of a contact table and recomputes them on save. The constructor binds
 * every Field to its column, and NameRec reads those fields back as a trimmed TNameRec. Recompute
 * decides whether the contact is an organisation and clears a redundant spouse family name. It
 * then computes the four derived names and hands each, with the old and new texts of the name
 * parts, to KivGCMCustomText::Derive, which keeps or patches a custom text. FillJournalName only
 * fills an empty JournalName.
 */
#include "KivGCM/KivGCMNameInfoHelper.h"

#include "KivGCM/IContactTable.h"
#include "KivGCM/KivGCMCustomText.h"
#include "KivGCM/KivGCMNameFormat.h"
#include "KivGCM/KivGCMText.h"

#include <QObject>

using KivGCMText::Trim;

namespace {

// Indexed by the Field enum, so the order of these names must match the enum exactly.
const char *const FieldNames[TNameInfoHelper::FieldCount] = {
    "OrganizationName", "Title", "GivenName", "MiddleName", "FamilyName", "Suffix", "SpouseTitle", "SpouseGivenName",
    "SpouseMiddleName", "SpouseFamilyName", "FileAs", "ShortName", "Greeting", "FullName", "IsOrganization",
    "FileAsIsCustom", "ShortNameIsCustom", "GreetingIsCustom", "FullNameIsCustom"};

// The parts an individual's derived names are patched with, in the order they are tried.
constexpr int IndividualPatchOrder[] = {TNameInfoHelper::FamilyName, TNameInfoHelper::SpouseFamilyName,
                                        TNameInfoHelper::GivenName, TNameInfoHelper::SpouseGivenName,
                                        TNameInfoHelper::MiddleName, TNameInfoHelper::SpouseMiddleName,
                                        TNameInfoHelper::Title, TNameInfoHelper::SpouseTitle, TNameInfoHelper::Suffix};

} // namespace

// No range check is made: the field must lie in 0 to FieldCount - 1.
QString TNameInfoHelper::FieldName(int field) { return QLatin1String(FieldNames[field]); }

QString TNameInfoHelper::DisplayLabel(int field)
{
  switch (field) {
  case OrganizationName: return QObject::tr("OrganizationName");
  case Title: return QObject::tr("Title");
  case GivenName: return QObject::tr("Given Name");
  case MiddleName: return QObject::tr("Middle Name");
  case FamilyName: return QObject::tr("Family Name");
  case Suffix: return QObject::tr("Suffix");
  case SpouseTitle: return QObject::tr("Spouse Title");
  case SpouseGivenName: return QObject::tr("Spouse Given Name");
  case SpouseMiddleName: return QObject::tr("Spouse Middle Name");
  case SpouseFamilyName: return QObject::tr("Spouse Family Name");
  case FileAs: return QObject::tr("File As");
  case ShortName: return QObject::tr("Short Name");
  case Greeting: return QObject::tr("Greeting");
  case FullName: return QObject::tr("Full Name");
  case IsOrganization: return QObject::tr("Is Organization");
  case FileAsIsCustom: return QObject::tr("File As Is Custom");
  case ShortNameIsCustom: return QObject::tr("Short Name Is Custom");
  case GreetingIsCustom: return QObject::tr("Greeting Is Custom");
  // The default branch answers FullNameIsCustom and any other value not listed above.
  default: return QObject::tr("Full Name Is Custom");
  }
}

TNameInfoHelper::TNameInfoHelper(IContactTable &table)
    : fJournalName(table, QStringLiteral("JournalName"), true)
{
  for (int field = 0; field < FieldCount; ++field)
    fFields[field] = TGCMBoundField(table, FieldName(field));
}

TNameRec TNameInfoHelper::NameRec(int countryID) const
{
  TNameRec r;
  r.CountryID = countryID;
  r.IsOrganization = fFields[IsOrganization].Bool();
  r.OrganizationName = fFields[OrganizationName].Text();
  r.Title = fFields[Title].Text();
  r.GivenName = fFields[GivenName].Text();
  r.MiddleName = fFields[MiddleName].Text();
  r.FamilyName = fFields[FamilyName].Text();
  r.Suffix = fFields[Suffix].Text();
  r.SpouseTitle = fFields[SpouseTitle].Text();
  r.SpouseGivenName = fFields[SpouseGivenName].Text();
  r.SpouseMiddleName = fFields[SpouseMiddleName].Text();
  r.SpouseFamilyName = fFields[SpouseFamilyName].Text();
  return r.Trimmed();
}

void TNameInfoHelper::Recompute(ICountryTable &countries, int mainAddressCountryID)
{
  // An organisation is a contact with only an organisation name.
  bool individualPartsEmpty = true;
  // This relies on the enum order: Title through SpouseFamilyName are the nine individual parts,
  // and OrganizationName is left out.
  for (int part = Title; part <= SpouseFamilyName; ++part)
    individualPartsEmpty = individualPartsEmpty && Trim(fFields[part].Text()).isEmpty();
  const bool isOrganization = !Trim(fFields[OrganizationName].Text()).isEmpty() && individualPartsEmpty;
  const QString familyName = Trim(fFields[FamilyName].Text());
  const QString spouseFamilyName = fFields[SpouseFamilyName].Text();
  fFields[IsOrganization].SetBool(isOrganization);
  // The spouse family name is cleared only when it equals the family name exactly after trimming,
  // with case counted. This runs before NameRec, so the derived names below already see the
  // cleared value.
  if (!familyName.isEmpty() && Trim(spouseFamilyName) == familyName)
    fFields[SpouseFamilyName].SetText(QString());

  const TNameRec name = NameRec(mainAddressCountryID);
  // The order must follow FileAs, ShortName, Greeting, FullName, because the loop below pairs
  // computed[i] with fields FileAs + i and FileAsIsCustom + i.
  const QString computed[4] = {KivGCMNameFormat::FileAs(name), KivGCMNameFormat::ShortName(name),
                               KivGCMNameFormat::Greeting(name, countries), KivGCMNameFormat::FullName(name, countries)};

  // Each change holds a part's trimmed old and new text. Derive uses these to patch a custom
  // derived name, trying the parts in this order.
  QList<KivGCMCustomText::TPartChange> changes;
  const auto addChange = [&](int part) {
    changes.append({Trim(fFields[part].OldText()), Trim(fFields[part].Text())});
  };
  // An organisation's derived names come from OrganizationName alone, so only that one change is
  // offered.
  if (isOrganization)
    addChange(OrganizationName);
  else
    for (int part : IndividualPatchOrder)
      addChange(part);

  for (int i = 0; i < 4; ++i) {
    const TGCMBoundField &text = fFields[FileAs + i], &isCustom = fFields[FileAsIsCustom + i];
    // Derive receives the current and old text, the current custom flag, the freshly computed name
    // and the width limit NameWidth. Its value and flag are written back together.
    const KivGCMCustomText::TDerivedText derived = KivGCMCustomText::Derive(
        text.Text(), text.OldText(), isCustom.Bool(), computed[i], changes, KivGCMNameFormat::NameWidth);
    text.SetText(derived.value);
    isCustom.SetBool(derived.isCustom);
  }
}

void TNameInfoHelper::FillJournalName()
{
  // Country 0 is passed because JournalName does not use the country.
  if (fJournalName.IsBound() && Trim(fJournalName.Text()).isEmpty())
    fJournalName.SetText(KivGCMNameFormat::JournalName(NameRec(0)));
}
