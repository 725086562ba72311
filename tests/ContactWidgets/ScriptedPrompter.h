#pragma once

#include "KivVCL/Widgets/KivPrompter.h"

// Answers every question with the next scripted button and remembers the questions.
class ScriptedPrompter : public TKivPrompter
{
public:
  ScriptedPrompter() { SetKivPrompter(this); }
  ~ScriptedPrompter() override { SetKivPrompter(nullptr); }
  QMessageBox::StandardButton Question(QWidget *, const QString &question, QMessageBox::StandardButtons) override
  {
    questions << question;
    return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
  }
  QList<QMessageBox::StandardButton> answers;
  QStringList questions;
};
