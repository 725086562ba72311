#include "Contact/VantoContact.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoContactSchema.h"
#include "Contact/VantoCountrySchema.h"
#include "Contact/VantoCountrySettings.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>

TVantoModuleDeclaration TVantoContactModule::Declare()
{
  TVantoModuleDeclaration d;
  d.ReportViews = {QStringLiteral("ContactView")};
  const QString category = QObject::tr("Contacts");
  AddScreenInfo(d.Screens, QStringLiteral("Contact.Import"), QObject::tr("Import Contacts..."), category,
                QObject::tr("Open this screen to import contacts from a file."), true, false);
  AddScreenInfo(d.Screens, QStringLiteral("Contact.Search"), QObject::tr("Contact Search"), category,
                QObject::tr("Open this screen to search for a contact."), true, false);
  AddScreenInfo(d.Screens, QStringLiteral("Contact.View"), QObject::tr("View Contact"), category,
                QObject::tr("Open this screen to view a contact."), true, false);
  AddScreenInfo(d.Screens, QStringLiteral("Contact.Edit"), QObject::tr("Edit Contact"), category, QString(), false, false);
  AddScreenInfo(d.Screens, QStringLiteral("Contact.New"), QObject::tr("New Contact"), category, QString(), false, false);
  AddScreenInfo(d.Screens, QStringLiteral("Contact.Delete"), QObject::tr("Delete Contact"), category, QString(), false, false);
  for (const char *screen : {"Contact.Search", "Contact.View"})
    AddRoleScreenInfo(d.RoleScreens, QStringLiteral("research"), QString::fromLatin1(screen));
  for (const char *screen : {"Contact.Search", "Contact.View", "Contact.Edit", "Contact.New", "Contact.Delete", "Contact.Import"})
    AddRoleScreenInfo(d.RoleScreens, QStringLiteral("contact-data-entry"), QString::fromLatin1(screen));
  return d;
}

void TVantoContactModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  const UpgradeStep createTables = [](TVantoConnection &c, IKivFlashWindow *f) {
    if (f)
      f->SetText(QObject::tr("Structuring Contact Tables..."));
    for (const QString &statement : VantoContactSchema::ListAndLogTablesSql())
      c.ExecuteCommand(statement);
    VantoCountrySchema::CreateCountryTable(c);
    if (f)
      f->SetText(QObject::tr("Populating Country Table..."));
    VantoCountrySchema::FillCountriesFromResource(c);
    VantoContactSchema::CreateContactObjects(c, [f](const QString &caption) {
      if (f)
        f->SetText(caption);
    });
    VantoCountrySettings::InstallWorkstationDefaults(c);
    VantoContactSchema::InsertReservedContacts(c);
  };
  RunUpgradeSteps(connection, version, flash, {createTables, nullptr, nullptr, nullptr, nullptr});
}

void TVantoContactModule::Connect(TVantoConnection *connection)
{
  TVantoDeclaredModule::Connect(connection);
  fCountryTable.SetConnection(connection);
  fCountryTable.Open();
}

void TVantoContactModule::Disconnect()
{
  fCountryTable.SetConnection(nullptr);
  TVantoDeclaredModule::Disconnect();
}

void TVantoContactModule::SaveCountrySettings(int defaultCountryID, int mailingFromCountryID)
{
  TVantoConnection &connection = *Connection();
  {
    PgTransaction transaction(connection.Pg());
    connection.SetIntProp(vpDefaultCountryID, defaultCountryID);
    VantoCountrySettings::SetMailingFromCountryID(connection, mailingFromCountryID);
    transaction.Commit();
  }
  ApplyPendingFormatChanges(connection, fContactRecheck);
}

bool TVantoContactModule::IsCountrySetupComplete()
{
  TVantoConnection &connection = *Connection();
  return fCountryTable.IsActive() && fCountryTable.Find(connection.GetIntProp(vpDefaultCountryID))
         && fCountryTable.Find(connection.GetIntProp(vpMailingFromCountryID));
}
