/*
 * Supplies the Donor tab frames for contact windows and is the donor module's prompt while it
 * exists, from the constructor until the destructor.
 */
#include "Donor/Widgets/VantoDonorWidgets.h"

#include "Donor/VantoDonor.h"
#include "Donor/Widgets/VantoDonorTabFrm.h"
#include "KivVCL/Widgets/KivPrompter.h"

TVantoDonorWidgets::TVantoDonorWidgets(TVantoDonorModule &module) : TVantoContactTabWidgets(module) { fModule.SetPrompt(this); }

TVantoDonorWidgets::~TVantoDonorWidgets() { fModule.SetPrompt(nullptr); }

IVantoContactInfoTabFrame *TVantoDonorWidgets::NewTabFrame(QWidget *parent)
{
  return new TVantoDonorContactInfoTabFrame(
      &fModule, [this](const QString &caption, const QList<int> &excluded) { return PickContact(caption, excluded); }, parent);
}

bool TVantoDonorWidgets::Confirm(const QString &question)
{
  // Only Yes returns true; No, Cancel and closing the box all count as a refusal.
  return KivPrompter().Question(nullptr, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
}
