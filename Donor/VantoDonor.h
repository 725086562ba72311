#pragma once

#include "Contact/VantoContact.h"
#include "Donor/VantoDonorActions.h"
#include "Shell/VantoDeclaredModule.h"

class IVantoDonorPrompt;

// The Donor module: which contacts are donors, the redirection of a donor's activity and
// the donor groups. While connected it takes part in deleting contacts.
class TVantoDonorModule : public TVantoDeclaredModule, public IContactDeleteListener
{
public:
  TVantoDonorModule() : TVantoDeclaredModule(QStringLiteral("Donor")) {}

  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;
  // Registers with the contact module; Disconnect unregisters.
  void Connect(TVantoConnection *connection) override;
  void Disconnect() override;

  // Whether the user may use a screen or permission; refused while unset.
  void SetScreenAllowed(std::function<bool(const QString &screen)> allowed) { fScreenAllowed = std::move(allowed); }
  bool ScreenAllowed(const QString &screen) const { return fScreenAllowed && fScreenAllowed(screen); }
  // The questions of the donor actions (not owned; nullptr answers every question No).
  void SetPrompt(IVantoDonorPrompt *prompt) { fPrompt = prompt; }

  // The donor actions on the session connection.
  TVantoDonorActions Actions();
  void MakeDonor(int contactID) { Actions().MakeDonor(contactID); }

  // IContactDeleteListener: deletes the donor row of a contact being deleted.
  void ContactDeleting(TVantoConnection &connection, int contactID) override;

protected:
  TVantoModuleDeclaration Declare() override;

private:
  TContactDeleteListening fContactDeletes;
  std::function<bool(const QString &)> fScreenAllowed;
  IVantoDonorPrompt *fPrompt = nullptr;
};
