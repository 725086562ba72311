#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include "KivVCL/KivTranslatableProps.h"

#include <QCloseEvent>
#include <QEventLoop>

TKivTranslatableForm::TKivTranslatableForm(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void TKivTranslatableForm::RenameComponent(QObject *component, const QString &newName)
{
  KivTranslatableProps::RenameComponent(KivTranslatableProps, component->objectName(), newName);
  component->setObjectName(newName);
}

void TKivTranslatableForm::PruneTranslatableProps(QObject *ancestor)
{
  KivTranslatableProps = KivTranslatableProps::Prune(this, KivTranslatableProps, ancestor);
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
  return fModalResult == mrNone ? mrCancel : fModalResult;
}

void TKivTranslatableForm::SetModalResult(int result)
{
  fModalResult = result;
  if (result != mrNone && fModalLoop)
    fModalLoop->quit();
}

void TKivTranslatableForm::closeEvent(QCloseEvent *event)
{
  // Refused until the form agrees, so that a close query or close action that throws
  // leaves the window open.
  event->ignore();
  if (!CloseQuery())
    return;
  TCloseAction action = DefaultCloseAction();
  FormClose(action);
  if (action == caNone) {
    event->ignore();
    return;
  }
  event->accept();
  if (fModalLoop)
    SetModalResult(fModalResult == mrNone ? mrCancel : fModalResult);
  if (action == caMinimize) {
    event->ignore();
    showMinimized();
  } else if (action == caFree) {
    deleteLater();
  }
}
