#pragma once

#include "KivVCL/Widgets/KivPrompter.h"

#include <QList>
#include <QStringList>
#include <optional>

// Answers the forms' questions and input boxes from scripts and remembers what was asked;
// installed as the prompter for its lifetime.
class ScriptedPrompter : public TKivPrompter
{
public:
  ScriptedPrompter() { SetKivPrompter(this); }
  ~ScriptedPrompter() override { SetKivPrompter(nullptr); }
  QMessageBox::StandardButton Question(QWidget *, const QString &question, QMessageBox::StandardButtons buttons) override
  {
    questions << question;
    questionButtons = buttons;
    return answers.isEmpty() ? unscriptedAnswer : answers.takeFirst();
  }
  bool InputQuery(QWidget *, const QString &caption, const QString &prompt, QString &value) override
  {
    return Answer(texts, caption, prompt, value);
  }
  bool InputPassword(QWidget *, const QString &caption, const QString &prompt, QString &value) override
  {
    return Answer(passwords, caption, prompt, value);
  }

  QList<QMessageBox::StandardButton> answers;                         // the questions' answers in turn
  QMessageBox::StandardButton unscriptedAnswer = QMessageBox::Cancel; // once the answers are used up
  QList<std::optional<QString>> texts;                                // the input boxes' in turn; nullopt or none left cancels
  QList<std::optional<QString>> passwords;                            // as texts, for the password boxes
  QStringList questions;
  QMessageBox::StandardButtons questionButtons; // of the last question
  QList<QStringList> inputs;                    // caption, prompt, starting value of every input and password box

private:
  bool Answer(QList<std::optional<QString>> &script, const QString &caption, const QString &prompt, QString &value)
  {
    inputs << QStringList{caption, prompt, value};
    const std::optional<QString> text = script.isEmpty() ? std::nullopt : script.takeFirst();
    if (text)
      value = *text;
    return text.has_value();
  }
};
