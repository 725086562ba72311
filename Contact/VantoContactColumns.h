#pragma once

#include <QString>
#include <QStringList>

// Column groups of the Contact table, shared by its DDL, its trigger, its view and the
// search cache.
namespace VantoContactColumns {

// Home, Business, Other: the address prefixes in column order; address type 1, 2, 3.
const QStringList &AddressPrefixes();
// The nineteen phone columns in phone-type order (HomePhone ... TTYTDDPhone).
const QStringList &PhoneColumns();
// The foreign key of a phone's CountryID column (FK_Contact_TTYTDDCountryID for the last).
QString PhoneCountryForeignKey(const QString &phoneColumn);
// Email1, Email2, Email3.
const QStringList &EmailColumns();
// The individual's name parts that an organisation leaves empty.
const QStringList &IndividualNameColumns();

// Every column of Contact in table order, in the program's spelling.
const QStringList &AllColumns();
// The columns the program keeps up to date, hidden from the generic field lists.
const QStringList &TechnicalColumns();

// A column whose changes the trigger writes to ContactChangeLog, with its label.
struct TAuditedColumn {
  QString Column;
  QString Label;
  QString Group; // the comment line the statement stands under
};
const QList<TAuditedColumn> &AuditedColumns();

// The four texts derived from the name, cut to this width before they are stored.
constexpr int DerivedNameWidth = 75;
constexpr int JournalNameWidth = 13;

// The contact IDs kept for the anonymous and unknown donors and the general and suspense
// designees.
constexpr int AnonymousDonorID = 1;
constexpr int UnknownDonorID = 2;
constexpr int GeneralDesigneeID = 3;
constexpr int SuspenseDesigneeID = 4;

} // namespace VantoContactColumns
