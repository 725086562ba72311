#pragma once

#include "KivGCM/KivGCMCountryRecord.h"

#include <optional>

class TKivADOConnection;

// Reading and writing rows of the Country table. Every value travels as a parameter.
namespace VantoCountryRows {

// All rows in CountryID order.
QList<TGCMCountryRecord> ReadAll(TKivADOConnection &connection);
// Adds a row with the country data only; its flags take their column defaults.
void InsertRow(TKivADOConnection &connection, const TGCMCountryRow &row);
// Adds a row with its flags.
void InsertRecord(TKivADOConnection &connection, const TGCMCountryRecord &record);
// Rewrites the row of the record's CountryID; fails when there is none.
void UpdateRecord(TKivADOConnection &connection, const TGCMCountryRecord &record);
void DeleteRow(TKivADOConnection &connection, int countryID);
void MarkObsolete(TKivADOConnection &connection, const QList<int> &countryIDs);
// The rows whose changes still wait to be applied to contacts.
QList<int> FormatNotApplied(TKivADOConnection &connection);
void SetFormatApplied(TKivADOConnection &connection, const QList<int> &countryIDs, bool applied);
// The Description of CountryID, nothing when there is no such row.
std::optional<QString> DescriptionOf(TKivADOConnection &connection, int countryID);

} // namespace VantoCountryRows
