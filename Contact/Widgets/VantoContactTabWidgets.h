#pragma once

#include "Contact/Widgets/VantoContactInfoFrames.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

class QString;
class TVantoModule;

// The contact the user picks in the search window of Module's Contact module (caption,
// contacts left out); 0 when cancelled.
int PickContactFor(TVantoModule &module, const QString &caption, const QList<int> &excluded);

// The widgets of a module that adds a tab to the contact window (the donor and designee
// modules): a tab provider while they exist.
template <class Module> class TVantoContactTabWidgets : public TVantoModuleWidgets, public IVantoContactInfoTabProvider
{
protected:
  explicit TVantoContactTabWidgets(Module &module) : fModule(module) { ContactInfoProviders().AddTabProvider(this); }
  ~TVantoContactTabWidgets() override { ContactInfoProviders().RemoveTabProvider(this); }

  int PickContact(const QString &caption, const QList<int> &excluded) { return PickContactFor(fModule, caption, excluded); }

  Module &fModule;
};
