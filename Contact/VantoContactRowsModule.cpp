/*
 * Creates the module's database objects in a single upgrade step and, while connected, keeps this
 * module registered as a delete listener of the Contact module. StopListening runs before each
 * connect and on disconnect, so the module is never registered twice or left registered with an
 * old Contact module.
 */
#include "Contact/VantoContactRowsModule.h"

#include "KivVCL/KivUserInterface.h"

void TVantoContactRowsModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  // SchemaStep is fetched when the step runs rather than when it is declared, so its flash texts
  // follow the language in use at that moment.
  const UpgradeWork createObjects = [this](TVantoConnection &c, IKivFlashWindow *f) {
    const TSchemaStep step = SchemaStep();
    if (f)
      f->SetText(step.StructuringText);
    step.CreateObjects(c);
    if (f)
      f->SetText(step.ReservedRowsText);
    step.InsertReservedRows(c);
  };
  RunUpgradeSteps(connection, version, flash, {{ModuleVersion(0, 1), createObjects}});
}

void TVantoContactRowsModule::Connect(TVantoConnection *connection)
{
  StopListening();
  TVantoDeclaredModule::Connect(connection);
  fContactModule = dynamic_cast<TVantoContactModule *>(GetDependentModule(QStringLiteral("Contact")));
  if (fContactModule)
    fContactModule->AddDeleteListener(this);
}

void TVantoContactRowsModule::Disconnect()
{
  StopListening();
  TVantoDeclaredModule::Disconnect();
}

void TVantoContactRowsModule::StopListening()
{
  if (fContactModule)
    fContactModule->RemoveDeleteListener(this);
  fContactModule = nullptr;
}
