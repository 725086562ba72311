#pragma once

class TKivADOConnection;

// The Country table: its DDL and its first fill from the shipped country data.
namespace VantoCountrySchema {

void CreateCountryTable(TKivADOConnection &connection);
// Adds one row per shipped country, the flags at their column defaults.
void FillCountriesFromResource(TKivADOConnection &connection);

} // namespace VantoCountrySchema
