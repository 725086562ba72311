/*
 * Builds the column-name lists of the Contact table, each once, in a function-local static
 * returned by reference. Address, phone and email columns are generated from the base lists
 * AddressPrefixes, PhoneColumns and EmailColumns. AllColumns builds the table's order out of them.
 * TechnicalColumns filters that order by name endings and then adds a fixed list. AuditedColumns
 * pairs columns with labels and the group lines they are listed under.
 */
#include "Contact/VantoContactColumns.h"

#include "KivGCM/KivGCMPhoneTypes.h"

namespace VantoContactColumns {

const QStringList &AddressPrefixes()
{
  static const QStringList prefixes = {QStringLiteral("Home"), QStringLiteral("Business"), QStringLiteral("Other")};
  return prefixes;
}

const QStringList &PhoneColumns()
{
  static const QStringList columns = [] {
    QStringList list;
    // One column for each phone type from 0 to PhoneTypeCount - 1, in type order.
    for (int phoneType = 0; phoneType < KivGCMPhoneTypes::PhoneTypeCount; ++phoneType)
      list << KivGCMPhoneTypes::PhoneColumn(phoneType);
    return list;
  }();
  return columns;
}

QString PhoneCountryForeignKey(const QString &phoneColumn)
{
  // TTYTDDPhone is the one exception, as its key leaves out "Phone". Every other column gives
  // FK_Contact_<column>CountryID; HomePhone gives FK_Contact_HomePhoneCountryID.
  if (phoneColumn == QLatin1String("TTYTDDPhone"))
    return QStringLiteral("FK_Contact_TTYTDDCountryID");
  return QStringLiteral("FK_Contact_") + phoneColumn + QStringLiteral("CountryID");
}

const QStringList &EmailColumns()
{
  static const QStringList columns = {QStringLiteral("Email1"), QStringLiteral("Email2"), QStringLiteral("Email3")};
  return columns;
}

const QStringList &IndividualNameColumns()
{
  static const QStringList columns = {
      QStringLiteral("Title"),           QStringLiteral("GivenName"),        QStringLiteral("MiddleName"),
      QStringLiteral("FamilyName"),      QStringLiteral("Suffix"),           QStringLiteral("SpouseTitle"),
      QStringLiteral("SpouseGivenName"), QStringLiteral("SpouseMiddleName"), QStringLiteral("SpouseFamilyName")};
  return columns;
}

const QStringList &AllColumns()
{
  static const QStringList columns = [] {
    QStringList list = {"ContactID",
                        "Creator",
                        "CreatedDate",
                        "Editor",
                        "LastUpdate",
                        "IsDeceased",
                        "JournalName",
                        "SearchNames",
                        "OrgContactPerson",
                        "OrgTypeID",
                        "GenderID",
                        "MaritalStatusID",
                        "StaffAddressType",
                        "MinistryAddressType",
                        "MainAddressLastUpdate",
                        "MainPhoneLastUpdate",
                        "MainEmailLastUpdate",
                        "RTFNotes",
                        "Notes",
                        "UserDomain1",
                        "UserDomain2",
                        "UserDomain3",
                        "UserDomain4",
                        "User1",
                        "User2",
                        "User3",
                        "User4",
                        "IsOrganization",
                        "OrganizationName"};
    list << IndividualNameColumns();
    list << QStringList{"FileAs",           "ShortName",        "Greeting",       "FullName", "FileAsIsCustom", "ShortNameIsCustom",
                        "GreetingIsCustom", "FullNameIsCustom", "MainAddressType"};
    // Nine parts for each prefix, from HomeStreetAddress to HomeAddressBlockIsCustom, then the
    // Business and Other columns: 27 address columns.
    for (const QString &prefix : AddressPrefixes())
      for (const char *part : {"StreetAddress", "City", "StateProvince", "PostalCode", "CountryID", "Country", "AddressIsDeliverable",
                               "AddressBlock", "AddressBlockIsCustom"})
        list << prefix + QString::fromLatin1(part);
    list << QStringLiteral("MainPhoneType");
    // The suffix loop is the outer one. All plain phone columns come first, then all the
    // IsOperational columns, then all the CountryID columns.
    for (const char *suffix : {"", "IsOperational", "CountryID"})
      for (const QString &phone : PhoneColumns())
        list << phone + QString::fromLatin1(suffix);
    // MainEmailType is followed by Email1 to Email3, and then their three IsOperational columns.
    list << QStringLiteral("MainEmailType") << EmailColumns();
    for (const QString &email : EmailColumns())
      list << email + QStringLiteral("IsOperational");
    return list;
  }();
  return columns;
}

const QStringList &TechnicalColumns()
{
  static const QStringList columns = [] {
    QStringList list;
    // The tests go by name ending. HomeCountryID is technical but HomeCountry is not;
    // MainAddressType matches the Main...Type rule and MainAddressLastUpdate matches LastUpdate.
    for (const QString &column : AllColumns())
      if (column.endsWith(QLatin1String("CountryID")) || column.endsWith(QLatin1String("IsOperational"))
          || column.endsWith(QLatin1String("IsCustom")) || column.endsWith(QLatin1String("IsDeliverable"))
          || column.endsWith(QLatin1String("AddressBlock")) || column.endsWith(QLatin1String("LastUpdate"))
          || (column.startsWith(QLatin1String("Main")) && column.endsWith(QLatin1String("Type"))))
        list << column;
    // These names are added after the matched ones, so the result is not in table order.
    list << QStringList{"Creator",         "CreatedDate", "Editor",      "StaffAddressType", "MinistryAddressType",
                        "FileAs",          "ShortName",   "Notes",       "OrgTypeID",        "GenderID",
                        "MaritalStatusID", "UserDomain1", "UserDomain2", "UserDomain3",      "UserDomain4"};
    return list;
  }();
  return columns;
}

const QList<TAuditedColumn> &AuditedColumns()
{
  static const QList<TAuditedColumn> columns = [] {
    QList<TAuditedColumn> list;
    // Column and group names are given as Latin-1 literals; labels are already QStrings.
    const auto add = [&list](const char *column, const QString &label, const char *group) {
      list.append({QString::fromLatin1(column), label, QString::fromLatin1(group)});
    };
    const char *individual = "-- Name (Individual)";
    add("JournalName", QStringLiteral("Journal Name"), individual);
    add("Title", QStringLiteral("Title"), individual);
    add("FamilyName", QStringLiteral("Family Name"), individual);
    add("MiddleName", QStringLiteral("Middle Name"), individual);
    add("GivenName", QStringLiteral("Given Name"), individual);
    add("Suffix", QStringLiteral("Suffix"), individual);
    add("SpouseTitle", QStringLiteral("Spouse Title"), individual);
    add("SpouseFamilyName", QStringLiteral("Spouse Family Name"), individual);
    add("SpouseMiddleName", QStringLiteral("Spouse Middle Name"), individual);
    add("SpouseGivenName", QStringLiteral("Spouse Given Name"), individual);
    const char *organization = "-- Name (Organization)";
    add("OrganizationName", QStringLiteral("Organization Name"), organization);
    add("OrgContactPerson", QStringLiteral("Contact Contact"), organization);
    const QStringList parts = {QStringLiteral("StreetAddress"), QStringLiteral("City"), QStringLiteral("StateProvince"),
                               QStringLiteral("PostalCode"), QStringLiteral("Country")};
    const QStringList labels = {QStringLiteral(" Street Address"), QStringLiteral(" City"), QStringLiteral(" State/Province"),
                                QStringLiteral(" Postal Code"), QStringLiteral(" Country")};
    // Five audited parts for each prefix. HomeCity gets the label "Home City" under "-- Home
    // Address"; each label starts with a space so that the prefix and label read as two words.
    // CountryID and the delivery columns are not audited.
    for (const QString &prefix : AddressPrefixes())
      for (int part = 0; part < parts.size(); ++part)
        list.append({prefix + parts.at(part), prefix + labels.at(part), QStringLiteral("-- ") + prefix + QStringLiteral(" Address")});
    // Labels are matched to PhoneColumns by position. They must stay in phone-type order and
    // number at least as many as the phone columns; there are nineteen here.
    const QStringList phoneLabels = {
        QStringLiteral("Home Phone"),         QStringLiteral("Home Phone 2"),     QStringLiteral("Home Fax"),
        QStringLiteral("Business Phone"),     QStringLiteral("Business Phone 2"), QStringLiteral("Business Fax"),
        QStringLiteral("Company Main Phone"), QStringLiteral("Assistant Phone"),  QStringLiteral("Other Phone"),
        QStringLiteral("Other Fax"),          QStringLiteral("Car Phone"),        QStringLiteral("Mobile Phone"),
        QStringLiteral("Pager Number"),       QStringLiteral("Callback Phone"),   QStringLiteral("ISDN Phone"),
        QStringLiteral("Primary Phone"),      QStringLiteral("Radio Phone"),      QStringLiteral("Telex Phone"),
        QStringLiteral("TTY/TTD Phone")};
    for (int phone = 0; phone < PhoneColumns().size(); ++phone)
      list.append({PhoneColumns().at(phone), phoneLabels.at(phone), QStringLiteral("-- Telecom")});
    // Email labels count from 1: Email1 gets "Email 1".
    for (int email = 0; email < EmailColumns().size(); ++email)
      list.append({EmailColumns().at(email), QStringLiteral("Email %1").arg(email + 1), QStringLiteral("-- Email")});
    return list;
  }();
  return columns;
}

} // namespace VantoContactColumns
