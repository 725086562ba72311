#pragma once

#include "Contact/VantoContactRowsModule.h"
#include "Donor/VantoDonorActions.h"

class IVantoDonorPrompt;

// The Donor module: which contacts are donors, the redirection of a donor's activity and
// the donor groups. While connected it takes part in deleting contacts.
class TVantoDonorModule : public TVantoContactRowsModule
{
public:
  TVantoDonorModule() : TVantoContactRowsModule(QStringLiteral("Donor")) {}

  // The questions of the donor actions (not owned; nullptr answers every question No).
  void SetPrompt(IVantoDonorPrompt *prompt) { fPrompt = prompt; }

  // The donor actions on the session connection.
  TVantoDonorActions Actions();
  void MakeDonor(int contactID) { Actions().MakeDonor(contactID); }

  // IContactDeleteListener: deletes the donor row of a contact being deleted.
  void ContactDeleting(TVantoConnection &connection, int contactID) override;

protected:
  TVantoModuleDeclaration Declare() override;
  TSchemaStep SchemaStep() override;

private:
  IVantoDonorPrompt *fPrompt = nullptr;
};
