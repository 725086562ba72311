/*
 * Installs the Contact module's settings form and prompts into the module for as long as these
 * widgets exist. The destructor clears each of them in reverse order.
 */
#include "Contact/Widgets/VantoContactWidgets.h"

#include "Contact/VantoContact.h"
#include "Contact/Widgets/VantoContactPropFrm.h"
#include "Contact/Widgets/VantoSelectContactFrm.h"
#include "KivVCL/Widgets/KivPrompter.h"

TVantoContactWidgets::TVantoContactWidgets(TVantoContactModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoContactPropForm>(&fModule));
  SetGCMFindCountryPrompt(&fFindCountry);
  fModule.SetConfirmDelete([](const QString &question) {
    // Only Yes confirms a delete; No and Cancel both refuse it.
    return KivPrompter().Question(nullptr, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
  });
  // Captures this, which is why the destructor clears this prompt first.
  fModule.SetDuplicatePrompt([this](const TDuplicateSearch &search) { return ShowDuplicateAlert(fModule, search); });
}

TVantoContactWidgets::~TVantoContactWidgets()
{
  fModule.SetDuplicatePrompt(nullptr);
  fModule.SetConfirmDelete(nullptr);
  SetGCMFindCountryPrompt(nullptr);
  fModule.SetPropForm(nullptr);
}
