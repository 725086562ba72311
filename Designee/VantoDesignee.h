#pragma once

#include "Contact/VantoContactRowsModule.h"

// The Designee module: the people and ministries gifts are meant for, with the accounting
// defaults their gifts are booked with. While connected it takes part in deleting contacts.
class TVantoDesigneeModule : public TVantoContactRowsModule
{
public:
  TVantoDesigneeModule() : TVantoContactRowsModule(QStringLiteral("Designee")) {}

  // IContactDeleteListener: deletes the designee row of a contact being deleted.
  void ContactDeleting(TVantoConnection &connection, int contactID) override;

protected:
  TVantoModuleDeclaration Declare() override;
  TSchemaStep SchemaStep() override;
};
