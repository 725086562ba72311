#pragma once

#include "Contact/VantoContact.h"
#include "Shell/VantoDeclaredModule.h"

// The Designee module: the people and ministries gifts are meant for, with the accounting
// defaults their gifts are booked with. While connected it takes part in deleting contacts.
class TVantoDesigneeModule : public TVantoDeclaredModule, public IContactDeleteListener
{
public:
  TVantoDesigneeModule() : TVantoDeclaredModule(QStringLiteral("Designee")) {}

  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;
  // Registers with the contact module; Disconnect unregisters.
  void Connect(TVantoConnection *connection) override;
  void Disconnect() override;

  // Whether the user may use a screen or permission; refused while unset.
  void SetScreenAllowed(std::function<bool(const QString &screen)> allowed) { fScreenAllowed = std::move(allowed); }
  const std::function<bool(const QString &)> &ScreenAllowed() const { return fScreenAllowed; }

  // IContactDeleteListener: deletes the designee row of a contact being deleted.
  void ContactDeleting(TVantoConnection &connection, int contactID) override;

protected:
  TVantoModuleDeclaration Declare() override;

private:
  TContactDeleteListening fContactDeletes;
  std::function<bool(const QString &)> fScreenAllowed;
};
