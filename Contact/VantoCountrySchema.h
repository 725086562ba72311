#pragma once

class TKivADOConnection;
class TVantoConnection;

// The Country table: its DDL and its first fill from the shipped country data.
namespace VantoCountrySchema {

void CreateCountryTable(TKivADOConnection &connection);
// Adds one row per shipped country, with the flags of an unchanged shipped row (the
// column defaults).
void FillCountriesFromResource(TVantoConnection &connection);

} // namespace VantoCountrySchema
