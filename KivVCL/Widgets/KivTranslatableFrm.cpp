/*
 * Implements the translatable form base. It keeps the translatable-property list in step when
 * components are renamed or pruned. It applies the language texts once, at the first polish.
 * ShowModal runs its own event loop and shares fModalResult and fModalLoop with SetModalResult and
 * closeEvent: either one ends the loop, and ShowModal turns a missing result into mrCancel.
 */
#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include "KivTranslate/Widgets/KivFormTranslation.h"
#include "KivTranslate/Widgets/KivPropertyBinder.h"
#include "KivVCL/KivTranslatableProps.h"

#include <QCloseEvent>
#include <QEventLoop>

TKivTranslatableForm::TKivTranslatableForm(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void TKivTranslatableForm::RenameComponent(QObject *component, const QString &newName)
{
  // The entries are renamed before the component's own name changes, while the old name is still
  // available to look them up.
  KivTranslatableProps::RenameComponent(KivTranslatableProps, component->objectName(), newName);
  component->setObjectName(newName);
}

void TKivTranslatableForm::PruneTranslatableProps(QObject *ancestor)
{
  KivTranslatableProps = KivTranslatableProps::Prune(this, KivTranslatableProps, KivPropertyBinder::ReadEntry, ancestor);
  // Rebuilt after the prune because it is derived from the pruned list.
  KivInlineClasses = KivTranslatableProps::InlineClasses(this, KivTranslatableProps);
}

int TKivTranslatableForm::ShowModal()
{
  fModalResult = mrNone;
  setWindowModality(Qt::ApplicationModal);
  show();
  QEventLoop loop;
  fModalLoop = &loop;
  loop.exec(QEventLoop::DialogExec);
  fModalLoop = nullptr;
  hide();
  setWindowModality(Qt::NonModal);
  // A window closed with no result set, for example through close(), answers mrCancel.
  return fModalResult == mrNone ? mrCancel : fModalResult;
}

void TKivTranslatableForm::SetModalResult(int result)
{
  fModalResult = result;
  if (result != mrNone && fModalLoop)
    fModalLoop->quit();
}

TCloseAction TKivTranslatableForm::AskToClose(QCloseEvent *event)
{
  event->ignore();
  if (!CloseQuery())
    return caNone;
  TCloseAction action = DefaultCloseAction();
  FormClose(action);
  if (action != caNone)
    event->accept();
  return action;
}

bool TKivTranslatableForm::event(QEvent *event)
{
  // The flag limits the texts to the first polish, so later polishes leave any text changed since
  // then alone.
  if (event->type() == QEvent::Polish && !fFormTextsApplied) {
    fFormTextsApplied = true;
    KivApplyFormResources(this);
  }
  return QWidget::event(event);
}

void TKivTranslatableForm::closeEvent(QCloseEvent *event)
{
  const TCloseAction action = AskToClose(event);
  if (action == caNone)
    return;
  // Closing a modal form ends its loop, keeping a result that was already set and otherwise
  // setting mrCancel.
  if (fModalLoop)
    SetModalResult(fModalResult == mrNone ? mrCancel : fModalResult);
  if (action == caMinimize) {
    // Minimise keeps the window, so the event that AskToClose accepted is refused again. caHide
    // relies on the accepted event, which hides the window.
    event->ignore();
    showMinimized();
  } else if (action == caFree) {
    deleteLater();
  }
}
