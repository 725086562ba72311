/*
 * Builds the System Setup dialog, which borrows the settings tabs of each used module's form by
 * moving them into its own tab widget. Each borrowed tab is tagged with the form it came from, so
 * ArrangePages can later send it back. The constructor borrows the tabs and then loads settings.
 * The destructor clears the module list so ArrangePages returns every tab. OK and Apply both go
 * through ApplySystemSetup.
 */
#include "Shell/Widgets/VantoSystemSetupFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"
#include "Shell/SystemSetupCondition.h"
#include "Shell/Widgets/VantoModulePropFrm.h"
#include "Shell/VantoModuleRegistry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A dynamic property on each borrowed tab that holds the form it came from; ArrangePages leaves
// untagged tabs where they are.
const char *const OwnerProperty = "KivPageOwner";

// Null when the module has no settings form or when that form is not the widget kind.
TVantoModulePropFormWidget *PagesOf(TVantoModule *module)
{
  return dynamic_cast<TVantoModulePropFormWidget *>(module->PropForm());
}

// Null when the tab has no tag or when the tagged object is not a settings form.
TVantoModulePropFormWidget *OwnerOf(QWidget *sheet)
{
  return qobject_cast<TVantoModulePropFormWidget *>(sheet->property(OwnerProperty).value<QObject *>());
}

// Moves the page at Index of From to the end of To, keeping its caption.
void MovePage(QTabWidget *from, int index, QTabWidget *to)
{
  QWidget *sheet = from->widget(index);
  // The caption is read before removeTab, because after removal the index no longer refers to this
  // tab.
  const QString caption = from->tabText(index);
  from->removeTab(index);
  to->addTab(sheet, caption);
}

} // namespace

TVantoSystemSetupForm::TVantoSystemSetupForm(TVantoModuleRegistry &registry)
    : TKivTranslatableForm(nullptr, Qt::Dialog), fModules(registry.GetUsedModules()), fPageControl1(new QTabWidget),
      fOKBtn(new QPushButton(tr("OK"))), fCancelBtn(new QPushButton(tr("Cancel"))), fApplyBtn(new QPushButton(tr("&Apply")))
{
  setObjectName(QStringLiteral("VantoSystemSetupForm"));
  setWindowTitle(tr("System Setup"));
  resize(427, 300);
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("OKBtn.Caption"), QStringLiteral("CancelBtn.Caption"),
                          QStringLiteral("ApplyBtn.Caption")};

  auto *panel1 = new QWidget;
  panel1->setObjectName(QStringLiteral("Panel1"));
  auto *panel1Layout = new QVBoxLayout(panel1);
  panel1Layout->setContentsMargins(5, 5, 5, 5);
  fPageControl1->setObjectName(QStringLiteral("PageControl1"));
  panel1Layout->addWidget(fPageControl1);

  auto *panel2 = new QWidget;
  panel2->setObjectName(QStringLiteral("Panel2"));
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fOKBtn->setDefault(true);
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  fApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
  panel2->setLayout(KivButtonRow({fOKBtn, fCancelBtn, fApplyBtn}));

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel1, 1);
  layout->addWidget(panel2);

  KivConnect(fOKBtn, &QPushButton::clicked, this, &TVantoSystemSetupForm::OKBtnClick);
  KivConnect(fApplyBtn, &QPushButton::clicked, this, &TVantoSystemSetupForm::ApplyBtnClick);
  // Cancel only sets the result, so nothing is saved.
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

  ArrangePages();
  // Settings load only after ArrangePages, so every borrowed tab is already in the dialog.
  for (TVantoModule *module : std::as_const(fModules))
    if (TVantoModulePropForm *form = module->PropForm())
      form->LoadSettings();
}

TVantoSystemSetupForm::~TVantoSystemSetupForm()
{
  // With the list empty, every tagged tab counts as unused, so ArrangePages returns all of them.
  fModules.clear();
  ArrangePages();  // hands every page back to its module in its original order
}

void TVantoSystemSetupForm::ArrangePages()
{
  QList<TVantoModulePropFormWidget *> present;
  // Going backwards keeps lower indices valid while tabs are removed. Tabs borrowed as C, B, A
  // from a form holding A, B, C come back A, B, C.
  for (int i = fPageControl1->count() - 1; i >= 0; --i) {
    TVantoModulePropFormWidget *owner = OwnerOf(fPageControl1->widget(i));
    if (!owner)
      continue;
    // Owners whose modules are still used are collected, so their tabs are not borrowed a second
    // time.
    if (fModules.contains(owner->Module()))
      present << owner;
    else
      MovePage(fPageControl1, i, owner->PageControl1());
  }
  for (TVantoModule *module : std::as_const(fModules)) {
    TVantoModulePropFormWidget *pages = PagesOf(module);
    if (!pages || present.contains(pages))
      continue;
    for (int i = pages->PageControl1()->count() - 1; i >= 0; --i) {
      // The tag is set before the move, so a later call can find the owner.
      pages->PageControl1()->widget(i)->setProperty(OwnerProperty, QVariant::fromValue<QObject *>(pages));
      MovePage(pages->PageControl1(), i, fPageControl1);
    }
  }
}

void TVantoSystemSetupForm::ApplyBtnClick() { ApplySystemSetup(fModules, true); }

void TVantoSystemSetupForm::OKBtnClick()
{
  // A page that fails to save leaves the dialog open.
  ApplySystemSetup(fModules, false);
  // Reached only when ApplySystemSetup returns normally.
  SetModalResult(mrOk);
}

void ShowSystemSetup(TVantoModuleRegistry &registry)
{
  // The dialog lives on the stack, so its destructor hands the tabs back as soon as ShowModal
  // returns or throws.
  TVantoSystemSetupForm dialog(registry);
  dialog.ShowModal();
}

KIV_TRANSLATABLE_FORM(TVantoSystemSetupForm, [] {
  // A static registry is created on the first call and shared by every dialog this factory builds.
  static TVantoModuleRegistry registry;
  return new TVantoSystemSetupForm(registry);
})
