/*
 * Implements the two test fakes. The database fake resolves a typed country name against the
 * shipped rows and records every name it is asked for. The contact table builds all its columns
 * once in the constructor, indexes them by lowercased name, and creates its name, address, phone
 * and email helpers over itself only after every column exists.
 */
#include "GCMTestSupport.h"

#include "KivGCM/KivGCMPhoneTypes.h"

int FakeGCMDatabase::ResolveCountryName(const QString &typedName, int fallbackCountryID)
{
  // Recorded before the empty check, so tests also see blank requests.
  resolvedNames.append(typedName);
  if (typedName.isEmpty())
    return fallbackCountryID;
  for (const TGCMCountryRow &row : KivGCMShippedCountries::Rows())
    if (row.Description.compare(typedName, Qt::CaseInsensitive) == 0 || row.Code.compare(typedName, Qt::CaseInsensitive) == 0)
      return row.CountryID;
  return fallbackCountryID;
}

FakeContactTable::FakeContactTable(FakeGCMDatabase &database) : fDatabase(database)
{
  for (int field = 0; field < TNameInfoHelper::FieldCount; ++field)
    AddColumn(TNameInfoHelper::FieldName(field), field >= TNameInfoHelper::IsOrganization ? QVariant(false) : QVariant(QString()));
  AddColumn(QStringLiteral("JournalName"), QString());
  for (int type = 1; type <= 3; ++type)
    for (int part = 0; part < TSingleAddressInfo::PartCount; ++part) {
      const QString column = TSingleAddressInfo::Prefix(type) + TSingleAddressInfo::PartColumn(part);
      // Address types 1 to 3 each get every part under their own prefix. The country part starts
      // as a null QVariant, parts from AddressIsDeliverable onward start false, and all others
      // start as empty text.
      if (part == TSingleAddressInfo::CountryID)
        AddColumn(column, QVariant());
      else if (part >= TSingleAddressInfo::AddressIsDeliverable)
        AddColumn(column, false);
      else
        AddColumn(column, QString());
    }
  AddColumn(QStringLiteral("MainAddressType"), 1);
  for (int type = 0; type < KivGCMPhoneTypes::PhoneTypeCount; ++type) {
    const QString column = KivGCMPhoneTypes::PhoneColumn(type);
    AddColumn(column, QString());
    AddColumn(column + QStringLiteral("IsOperational"), false);
    AddColumn(column + QStringLiteral("CountryID"), QVariant());
  }
  AddColumn(QStringLiteral("MainPhoneType"), 0);
  for (int i = 1; i <= 3; ++i) {
    AddColumn(QStringLiteral("Email%1").arg(i), QString());
    AddColumn(QStringLiteral("Email%1IsOperational").arg(i), false);
  }
  AddColumn(QStringLiteral("MainEmailType"), 1);
  // Sized to match the columns and filled with null QVariants, so OldValue is valid for any field
  // before the first Post.
  fOldValues = QList<QVariant>(fValues.size());
  fName = std::make_unique<TNameInfoHelper>(*this);
  fAddress = std::make_unique<TAddressInfoHelper>(*this);
  fPhone = std::make_unique<TPhoneInfoHelper>(*this);
  fEmail = std::make_unique<TEmailInfoHelper>(*this);
}

void FakeContactTable::AddColumn(const QString &name, const QVariant &initial)
{
  // Keys are lowercased here and in FieldIndex, so lookups ignore case. A repeated name would
  // overwrite the index entry and leave the earlier value unreachable by name.
  fIndex.insert(name.toLower(), int(fValues.size()));
  fValues.append(initial);
}

int FakeContactTable::Index(const QString &column) const
{
  const int index = FieldIndex(column);
  // Turns FieldIndex's -1 into an exception, so a misspelt column in a test fails at once instead
  // of indexing out of range.
  if (index < 0)
    throw std::logic_error("no column " + column.toStdString());
  return index;
}
