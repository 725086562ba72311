/*
 * Finds the module's Contact dependency and opens its contact search over the cached contacts.
 * Fails through Check with an internal error naming the module when the dependency is missing.
 */
#include "Contact/Widgets/VantoContactTabWidgets.h"

#include "Contact/VantoContact.h"
#include "Contact/Widgets/VantoSelectContactFrm.h"

int PickContactFor(TVantoModule &module, const QString &caption, const QList<int> &excluded)
{
  auto *contacts = dynamic_cast<TVantoContactModule *>(module.GetDependentModule(QStringLiteral("Contact")));
  Check(contacts != nullptr, QStringLiteral("Internal Error: The %1 module has no Contact module.").arg(module.GetModuleName()));
  return PickContact(contacts->ContactCache(), caption, QString(), excluded);
}
