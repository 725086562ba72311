/*
 * Builds a postal address block from a country's format and reconciles a user-edited block with
 * changed address parts. AddressBlock fills the format's variables. DeriveAddressBlock keeps
 * custom blocks and patches changed parts into them. It puts an inspection line in front of any
 * block that has lost a required part.
 */
#include "KivGCM/KivGCMAddressBlock.h"

#include "KivGCM/ICountryInfo.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivGCM/KivGCMFormatLang.h"
#include "KivGCM/KivGCMText.h"

#include <QObject>
#include <QStringList>

using KivGCMText::Trim;

namespace KivGCMAddressBlock {

namespace {

const QString InspectionMark = QStringLiteral("*****");

// Existing line breaks become LF first, so that the CR they hold is not turned into a second
// break; then lone CRs and all LFs become one line break each.
QString WithCrLf(QString text)
{
  text.replace(KivGCMText::LineBreak, QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.replace(QLatin1Char('\n'), KivGCMText::LineBreak);
}

// Every remaining line, the last one included, is followed by a line break. Example: lines M, A, B
// give A, a break, B and a break.
QString WithoutFirstLine(const QString &text)
{
  QStringList lines = text.split(KivGCMText::LineBreak);
  lines.removeFirst();
  QString rest;
  for (const QString &line : lines)
    rest += line + KivGCMText::LineBreak;
  return rest;
}

} // namespace

bool IsAddressEmpty(const QString &street, const QString &city, const QString &stateProvince, const QString &postalCode)
{
  return Trim(street).isEmpty() && Trim(city).isEmpty() && Trim(stateProvince).isEmpty() && Trim(postalCode).isEmpty();
}

QString AddressBlock(const TAddressRec &address, ICountryTable &countries, int mailingFromCountryID)
{
  if (IsAddressEmpty(address.StreetAddress, address.City, address.StateProvince, address.PostalCode))
    return QString();
  const ICountryInfo &country = KivGCMCountryLookup::LocateCountry(countries, address.CountryID);
  TGCMFormatVariables variables;
  variables.Set(QStringLiteral("FullName"), address.FullName);
  variables.Set(QStringLiteral("StreetAddress"), address.StreetAddress);
  variables.Set(QStringLiteral("City"), address.City);
  variables.Set(QStringLiteral("StateProvince"), address.StateProvince);
  variables.Set(QStringLiteral("PostalCode"), address.PostalCode);
  variables.Set(QStringLiteral("Country"), address.CountryID == mailingFromCountryID ? QString() : country.GetDescription());
  return EvaluateFormat(country.GetAddressFormat(), variables, country.GetAndWord());
}

QString InspectionLine()
{
  return InspectionMark + QLatin1Char(' ') + QObject::tr("(Inspect Custom Address Block)") + QLatin1Char(' ') + InspectionMark + KivGCMText::LineBreak;
}

KivGCMCustomText::TDerivedText DeriveAddressBlock(const QString &stored, const QString &old, bool isCustom,
                                                  const QString &computed, const QList<KivGCMCustomText::TPartChange> &parts,
                                                  const QStringList &mustOccur)
{
  KivGCMCustomText::TDerivedText result;
  // An empty stored block, or a non-custom one left unchanged since editing began, simply takes
  // the computed block.
  if (Trim(stored).isEmpty() || (!isCustom && stored == old)) {
    result.value = computed;
  } else {
    QString block = WithCrLf(Trim(stored));
    // A custom block that equals the computed one needs no patching.
    if (block != computed) {
      if (block.startsWith(InspectionMark))
        block = WithoutFirstLine(block);
      block = KivGCMCustomText::Patch(block, parts);
      for (const QString &part : mustOccur)
        if (!Trim(part).isEmpty() && !block.contains(Trim(part))) {
          block = InspectionLine() + block;
          break;
        }
    }
    result.value = block;
  }
  // The flag is taken from the result, so a custom block that ends up equal to the computed block
  // stops being custom.
  result.isCustom = result.value != computed;
  return result;
}

} // namespace KivGCMAddressBlock
