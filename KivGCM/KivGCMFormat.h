#pragma once

#include "KivGCM/KivGCMFormatToken.h"
#include "KivGCM/KivGCMFormatVariables.h"
#include "KivGCM/KivGCMStringStack.h"

#include <QList>
#include <QString>

// A format text read into tokens once, evaluated many times.
//
// A format is a sequence of sections "[ NAME ] condition : expression ;" ending with
// "[ DEFAULT ] expression ;". All binary operators (+ = <> and or) share one precedence
// and apply left to right; parentheses group.
class TGCMFormat
{
public:
  explicit TGCMFormat(const QString &text);

  // The result of the first section whose condition holds (DEFAULT always does), or of
  // the last section when none holds. Fails with EKivError on any error in the sections
  // read up to there.
  QString Evaluate(const TGCMFormatVariables &variables, const QString &andWord) const;

  // Every section's name and result, an empty line between sections. Fails when any
  // section fails or when the last section is not DEFAULT.
  QString Explain(const TGCMFormatVariables &variables, const QString &andWord) const;

private:
  struct Context;
  struct Section {
    QString name;
    bool isDefault = false;
    bool condition = true;
    QString result;
  };

  bool AtEnd(qsizetype pos) const { return fTokens.at(pos).kind == TGCMFormatToken::End; }
  // Reads the section at Pos and advances past it.
  Section ReadSection(qsizetype &pos, const Context &context) const;
  TStringStack::Entry EvaluateExpression(qsizetype &pos, TGCMFormatToken::Kind terminator, const Context &context) const;
  // The text a section gives: a truth value is refused, blanks trimmed, empty lines joined.
  QString PostProcess(const TStringStack::Entry &value) const;

  QList<TGCMFormatToken> fTokens;
  bool fKeepsEmptyLines = false;
};
