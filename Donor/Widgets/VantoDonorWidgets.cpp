#include "Donor/Widgets/VantoDonorWidgets.h"

#include "Contact/VantoContact.h"
#include "Contact/Widgets/VantoSelectContactFrm.h"
#include "Donor/VantoDonor.h"
#include "Donor/Widgets/VantoDonorTabFrm.h"
#include "KivVCL/Widgets/KivPrompter.h"

TVantoDonorWidgets::TVantoDonorWidgets(TVantoDonorModule &module) : fModule(module)
{
  fModule.SetPrompt(this);
  ContactInfoProviders().AddTabProvider(this);
}

TVantoDonorWidgets::~TVantoDonorWidgets()
{
  ContactInfoProviders().RemoveTabProvider(this);
  fModule.SetPrompt(nullptr);
}

IVantoContactInfoTabFrame *TVantoDonorWidgets::NewTabFrame(QWidget *parent)
{
  auto *contacts = dynamic_cast<TVantoContactModule *>(fModule.GetDependentModule(QStringLiteral("Contact")));
  Check(contacts != nullptr, QStringLiteral("Internal Error: The Donor module has no Contact module."));
  return new TVantoDonorContactInfoTabFrame(
      &fModule,
      [contacts](const QString &caption, const QList<int> &excluded) {
        return PickContact(contacts->ContactCache(), caption, QString(), excluded);
      },
      parent);
}

bool TVantoDonorWidgets::Confirm(const QString &question)
{
  return KivPrompter().Question(nullptr, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
}
