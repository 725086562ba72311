#pragma once

class TVantoConnection;

// The database's default and mailing-from countries.
namespace VantoCountrySettings {

// Sets both to the workstation's default country (when a database is created).
void InstallWorkstationDefaults(TVantoConnection &connection);
// Stores the mailing-from country. When it moves from one country to another, both rows
// are marked so that applying format changes prints their addresses and phones anew.
void SetMailingFromCountryID(TVantoConnection &connection, int countryID);

} // namespace VantoCountrySettings
