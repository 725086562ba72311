#pragma once

#include "Contact/VantoCountryTable.h"
#include "Shell/VantoDeclaredModule.h"

class IGCMDatabase;

// The Contact module: contacts, countries and their formats, search and import.
class TVantoContactModule : public TVantoDeclaredModule
{
public:
  TVantoContactModule() : TVantoDeclaredModule(QStringLiteral("Contact")) {}

  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;
  // Opens the Country table on the session connection; closes it again.
  void Connect(TVantoConnection *connection) override;
  void Disconnect() override;

  TVantoCountryTable &CountryTable() { return fCountryTable; }
  // What recomputes contacts when country formats change; nullptr while there is no
  // contact table, and then only the country rows are marked applied.
  IGCMDatabase *ContactRecheck() const { return fContactRecheck; }
  void SetContactRecheck(IGCMDatabase *recheck) { fContactRecheck = recheck; }

  // Stores the default and mailing-from countries in one transaction, then applies the
  // pending format changes (changes that fail to apply stay pending for the next time).
  void SaveCountrySettings(int defaultCountryID, int mailingFromCountryID);
  // Set-up is complete when both countries name existing rows.
  bool IsCountrySetupComplete();

protected:
  TVantoModuleDeclaration Declare() override;

private:
  TVantoCountryTable fCountryTable;
  IGCMDatabase *fContactRecheck = nullptr;
};
