#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The questions and input boxes that forms put to the user. Offscreen tests install a
// scripted prompter to answer them.
class TKivPrompter
{
public:
  virtual ~TKivPrompter() = default;
  // Asks Question with the given buttons; the answer is the button chosen.
  virtual QMessageBox::StandardButton Question(QWidget *parent, const QString &question, QMessageBox::StandardButtons buttons);
  // An input box titled Caption with Prompt, starting from Value; true when confirmed,
  // and Value then holds the text entered.
  virtual bool InputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value);
  // As InputQuery, with the typed text masked.
  virtual bool InputPassword(QWidget *parent, const QString &caption, const QString &prompt, QString &value);
};

TKivPrompter &KivPrompter();
// Installs Prompter (nullptr restores the message and input boxes).
void SetKivPrompter(TKivPrompter *prompter);
