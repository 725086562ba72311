/*
 * Implements the Contact module: its screen and role declaration, its schema upgrade, connecting
 * and disconnecting the country table, search cache and lookup lists, and the IGCMDatabase
 * services that formatters call. Country settings are stored in one transaction, and then pending
 * format changes are applied through fContactRecheck, which defaults to the module itself. Contact
 * lookups build SQL over every address and phone country column, and recomputation runs through a
 * temporary contact table bound back to this module. Deletion checks rights and confirms through a
 * callback. It then runs delete listeners, newest first, inside one transaction, and afterwards
 * notifies the connection and refreshes the search cache.
 */
#include "Contact/VantoContact.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoContactColumns.h"
#include "Contact/VantoContactSchema.h"
#include "Contact/VantoContactScreens.h"
#include "Contact/VantoContactTable.h"
#include "Contact/VantoCountrySchema.h"
#include "Contact/VantoCountrySettings.h"
#include "Data/VantoConnection.h"
#include "KivGCM/KivGCMAddressBlock.h"
#include "KivGCM/KivGCMDataEntryOrder.h"
#include "KivGCM/KivGCMNameRec.h"
#include "KivGCM/KivGCMResolveCountryName.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"
#include "Shell/VantoSessionRights.h"

#include <QObject>

TVantoContactModule::TVantoContactModule(const QString &cacheRoot) : TVantoDeclaredModule(QStringLiteral("Contact")), fCache(cacheRoot) {}

TVantoModuleDeclaration TVantoContactModule::Declare()
{
  TVantoModuleDeclaration d;
  d.ReportViews = {QStringLiteral("ContactView")};
  const QString category = QObject::tr("Contacts");
  // Import, Search and View pass true with a description; Edit, New and Delete pass false with an
  // empty description.
  AddScreenInfo(d.Screens, VantoContactScreens::Import, QObject::tr("Import Contacts..."), category,
                QObject::tr("Open this screen to import contacts from a file."), true, false);
  AddScreenInfo(d.Screens, VantoContactScreens::Search, QObject::tr("Contact Search"), category,
                QObject::tr("Open this screen to search for a contact."), true, false);
  AddScreenInfo(d.Screens, VantoContactScreens::View, QObject::tr("View Contact"), category,
                QObject::tr("Open this screen to view a contact."), true, false);
  AddScreenInfo(d.Screens, VantoContactScreens::Edit, QObject::tr("Edit Contact"), category, QString(), false, false);
  AddScreenInfo(d.Screens, VantoContactScreens::New, QObject::tr("New Contact"), category, QString(), false, false);
  AddScreenInfo(d.Screens, VantoContactScreens::Delete, QObject::tr("Delete Contact"), category, QString(), false, false);
  // The research role gets only Search and View; the data-entry role below gets all six declared
  // screens.
  for (QLatin1StringView screen : {VantoContactScreens::Search, VantoContactScreens::View})
    AddRoleScreenInfo(d.RoleScreens, QStringLiteral("research"), screen);
  for (QLatin1StringView screen : {VantoContactScreens::Search, VantoContactScreens::View, VantoContactScreens::Edit,
                                   VantoContactScreens::New, VantoContactScreens::Delete, VantoContactScreens::Import})
    AddRoleScreenInfo(d.RoleScreens, QStringLiteral("contact-data-entry"), screen);
  return d;
}

void TVantoContactModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  // The single upgrade step, run for ModuleVersion(0, 1). It creates the list and log tables, the
  // country table and its rows, then the contact objects, and finally the workstation defaults and
  // reserved contacts. Flash text is skipped when no flash window is given.
  const UpgradeWork createTables = [](TVantoConnection &c, IKivFlashWindow *f) {
    if (f)
      f->SetText(QObject::tr("Structuring Contact Tables..."));
    for (const QString &statement : VantoContactSchema::ListAndLogTablesSql())
      c.ExecuteCommand(statement);
    VantoCountrySchema::CreateCountryTable(c);
    if (f)
      f->SetText(QObject::tr("Populating Country Table..."));
    VantoCountrySchema::FillCountriesFromResource(c);
    // Schema creation reports its own captions through this callback, which tolerates a null
    // flash.
    VantoContactSchema::CreateContactObjects(c, [f](const QString &caption) {
      if (f)
        f->SetText(caption);
    });
    VantoCountrySettings::InstallWorkstationDefaults(c);
    VantoContactSchema::InsertReservedContacts(c);
  };
  RunUpgradeSteps(connection, version, flash, {{ModuleVersion(0, 1), createTables}});
}

void TVantoContactModule::Connect(TVantoConnection *connection)
{
  TVantoDeclaredModule::Connect(connection);
  fCountryTable.SetConnection(connection);
  fCountryTable.Open();
  fCache.Connect(*connection);
  // The flash lives until the function returns, so it covers only the lookup-list fill.
  const auto flash = KivUi().ShowFlash(QObject::tr("Retrieving Lookup Lists..."));
  fLookupLists.Fill(*connection);
}

void TVantoContactModule::Disconnect()
{
  // The search cache is disconnected only when it is connected.
  if (fCache.IsConnected())
    fCache.Disconnect();
  fLookupLists.Clear();
  fCountryTable.SetConnection(nullptr);
  TVantoDeclaredModule::Disconnect();
}

void TVantoContactModule::SaveCountrySettings(int defaultCountryID, int mailingFromCountryID)
{
  TVantoConnection &connection = *Connection();
  {
    // The braces end the transaction before format changes are applied, so the two settings stay
    // committed even if applying them throws.
    PgTransaction transaction(connection.Pg());
    connection.SetIntProp(vpDefaultCountryID, defaultCountryID);
    VantoCountrySettings::SetMailingFromCountryID(connection, mailingFromCountryID);
    transaction.Commit();
  }
  // When fContactRecheck is null, no contacts are recomputed and only the country rows are marked
  // applied.
  ApplyPendingFormatChanges(connection, fContactRecheck);
}

bool TVantoContactModule::IsCountrySetupComplete()
{
  TVantoConnection &connection = *Connection();
  // False when the country table is not active, or when either stored ID is not found in it.
  return fCountryTable.IsActive() && fCountryTable.Find(connection.GetIntProp(vpDefaultCountryID))
         && fCountryTable.Find(connection.GetIntProp(vpMailingFromCountryID));
}

int TVantoContactModule::GetDefaultCountryID() { return Connection()->GetIntProp(vpDefaultCountryID); }

void TVantoContactModule::SetDefaultCountryID(int countryID) { Connection()->SetIntProp(vpDefaultCountryID, countryID); }

int TVantoContactModule::GetMailingFromCountryID() { return Connection()->GetIntProp(vpMailingFromCountryID); }

void TVantoContactModule::SetMailingFromCountryID(int countryID)
{
  VantoCountrySettings::SetMailingFromCountryID(*Connection(), countryID);
}

QList<int> TVantoContactModule::ContactIDsUsingCountries(const QList<int> &countryIDs)
{
  // Builds one OR term per address and phone country column, each comparing against the same
  // integer-array parameter. For example, countries 3 and 7 are passed as the text {3,7} and cast
  // to integer[] in the query.
  QStringList columns;
  for (const QString &prefix : VantoContactColumns::AddressPrefixes())
    columns << prefix + QStringLiteral("CountryID");
  for (const QString &phone : VantoContactColumns::PhoneColumns())
    columns << phone + QStringLiteral("CountryID");
  QStringList ids;
  for (int id : countryIDs)
    ids << QString::number(id);
  QStringList terms;
  for (const QString &column : columns)
    terms << column + QStringLiteral(" = ANY($1::integer[])");
  // Contact IDs come back in ascending order.
  return QueryIntArray(*Connection(),
                       QStringLiteral("SELECT ContactID FROM Contact WHERE ") + terms.join(QStringLiteral(" OR "))
                           + QStringLiteral(" ORDER BY ContactID"),
                       {QVariant(QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}"))});
}

void TVantoContactModule::RecomputeContacts(const QList<int> &contactIDs)
{
  // An empty list returns before any table is created.
  if (contactIDs.isEmpty())
    return;
  TVantoContactTable table;
  table.SetConnection(Connection());
  // The temporary table is bound to this connection and to this module as its IGCMDatabase before
  // Recheck runs.
  table.SetGCMDatabase(this);
  table.Recheck(contactIDs);
}

int TVantoContactModule::ResolveCountryName(const QString &typedName, int fallbackCountryID)
{
  return ::ResolveCountryName(fCountryTable, typedName, fallbackCountryID);
}

int TVantoContactModule::FindDuplicateContact(const TNameRec &name, const TAddressRec &address)
{
  // Without a connected cache no search is made, and 0 means that the new contact is kept.
  if (!fCache.IsConnected())
    return 0;
  const TDuplicateCandidate candidate{name.GivenName,        name.MiddleName,       name.FamilyName,       name.SpouseGivenName,
                                      name.SpouseMiddleName, name.SpouseFamilyName, address.StreetAddress, address.City,
                                      address.StateProvince, address.PostalCode};
  TDuplicateSearch search;
  {
    // The flash is scoped to the search alone, so it is gone before the prompt appears.
    const auto flash = KivUi().ShowFlash(QObject::tr("Searching for duplicates..."));
    search = FindDuplicates(fCache, candidate);
  }
  // Below DuplicateThreshold, or with no prompt installed, the new contact is kept (0).
  if (!search.Found(DuplicateThreshold) || !fDuplicatePrompt)
    return 0;
  return fDuplicatePrompt(search);
}

void TVantoContactModule::ShowContacts(const QList<int> &contactIDs)
{
  // Fails first when no contact window has been installed, then when the session does not allow
  // the View screen.
  Check(HasContactWindow(), QStringLiteral("Internal Error: The program has no contact window."));
  CheckSessionScreen(VantoContactScreens::View);
  fShowContacts(contactIDs);
}

QList<int> TVantoContactModule::GetNameEntryOrder() { return KivGCMDataEntryOrder::Parse(Connection()->GetStrProp(vpNameEntryOrder)); }

QList<int> TVantoContactModule::GetAddressEntryOrder()
{
  return KivGCMDataEntryOrder::Parse(Connection()->GetStrProp(vpAddressEntryOrder));
}

void TVantoContactModule::DeleteContact(int contactID)
{
  TVantoConnection &connection = *Connection();
  // Rights are checked before anything is read or asked.
  if (!SessionAllowsScreen(VantoContactScreens::Delete))
    throw EKivError(QStringLiteral("Internal Error: Insufficient priveleges to delete a contact."));
  // A missing contact reads as an empty FileAs; the question is still asked, and the DELETE below
  // then reports the failure.
  const QString fileAs =
      QueryOptionalValue(connection, QStringLiteral("SELECT FileAs FROM Contact WHERE ContactID = $1"), QString(), {contactID}).toString();
  // A missing confirm callback counts as No; a refusal throws EKivAbort rather than EKivError.
  if (!fConfirmDelete || !fConfirmDelete(KivFormat(QObject::tr("Are you sure you want to delete %s (%d)?"), {fileAs, contactID})))
    throw EKivAbort();
  {
    PgTransaction transaction(connection.Pg());
    // Listeners run newest first inside the same transaction, so their rows go before the
    // contact's, and a throw from any listener skips Commit.
    for (auto it = fDeleteListeners.crbegin(); it != fDeleteListeners.crend(); ++it)
      (*it)->ContactDeleting(connection, contactID);
    // Zero affected rows, for example a contact already gone, throws and so also skips Commit.
    if (connection.ExecuteCommand(QStringLiteral("DELETE FROM Contact WHERE ContactID = $1"), {contactID}) == 0)
      throw EKivError(KivFormat(QObject::tr("Could not delete this contact. (%d)"), {contactID}));
    transaction.Commit();
  }
  // Notification and cache refresh happen only after the commit; true forces the refresh.
  connection.DataChanged(tiContact, nullptr);
  if (fCache.IsConnected())
    fCache.Refresh(true);
}
