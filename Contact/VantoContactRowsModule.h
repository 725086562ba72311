#pragma once

#include "Contact/VantoContact.h"

// A module that keeps a row of its own for some contacts (the donors, the designees). Its
// first database step creates its objects and the rows of the reserved contacts. While
// connected it is registered with the Contact module as a listener, so that deleting a
// contact deletes the module's row or fails.
class TVantoContactRowsModule : public TVantoDeclaredModule, public IContactDeleteListener
{
public:
  using TVantoDeclaredModule::TVantoDeclaredModule;

  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;
  void Connect(TVantoConnection *connection) override;
  void Disconnect() override;

protected:
  // The first database step, each part shown by its flash text.
  struct TSchemaStep {
    QString StructuringText;
    void (*CreateObjects)(TVantoConnection &connection);
    QString ReservedRowsText;
    void (*InsertReservedRows)(TVantoConnection &connection);
  };
  // Built on every call, so that the texts follow the current language.
  virtual TSchemaStep SchemaStep() = 0;

private:
  void StopListening();

  TVantoContactModule *fContactModule = nullptr;
};
