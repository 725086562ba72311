#include "KivVCL/Widgets/KivPrompter.h"

#include <QApplication>
#include <QInputDialog>

namespace {

TKivPrompter gDialogPrompter;
TKivPrompter *gPrompter = &gDialogPrompter;

} // namespace

QMessageBox::StandardButton TKivPrompter::Question(QWidget *parent, const QString &question, QMessageBox::StandardButtons buttons)
{
  return QMessageBox::question(parent, QApplication::applicationDisplayName(), question, buttons);
}

bool TKivPrompter::InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
  bool ok = false;
  const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
  if (ok)
    value = text;
  return ok;
}

TKivPrompter &KivPrompter() { return *gPrompter; }

void SetKivPrompter(TKivPrompter *prompter) { gPrompter = prompter ? prompter : &gDialogPrompter; }
