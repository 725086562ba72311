/*
 * Sends the questions and text inputs that forms ask through a replaceable prompter object. The
 * default prompter shows standard Qt message and input boxes. A global pointer, changed with
 * SetKivPrompter, decides which object KivPrompter returns.
 */
#include "KivVCL/Widgets/KivPrompter.h"

#include <QApplication>
#include <QInputDialog>

namespace {

TKivPrompter gDialogPrompter;
// Starts at the built-in dialog prompter and can never be set to null, so KivPrompter always has
// an object to return.
TKivPrompter *gPrompter = &gDialogPrompter;

} // namespace

QMessageBox::StandardButton TKivPrompter::Question(QWidget *parent, const QString &question, QMessageBox::StandardButtons buttons)
{
  return QMessageBox::question(parent, QApplication::applicationDisplayName(), question, buttons);
}

namespace {

bool AskText(QWidget *parent, const QString &caption, const QString &prompt, QLineEdit::EchoMode echo, QString &value)
{
  bool ok = false;
  const QString text = QInputDialog::getText(parent, caption, prompt, echo, value, &ok);
  // Value is changed only when the box is confirmed, so a cancelled box leaves the caller's
  // starting text untouched.
  if (ok)
    value = text;
  return ok;
}

} // namespace

bool TKivPrompter::InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
  return AskText(parent, caption, prompt, QLineEdit::Normal, value);
}

bool TKivPrompter::InputPassword(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
  return AskText(parent, caption, prompt, QLineEdit::Password, value);
}

TKivPrompter &KivPrompter() { return *gPrompter; }

// The pointer is stored without taking ownership, so an installed prompter must stay alive until
// it is replaced or removed.
void SetKivPrompter(TKivPrompter *prompter) { gPrompter = prompter ? prompter : &gDialogPrompter; }
