#pragma once

#include "KivGCM/KivGCMFormatVariables.h"

#include <QString>
#include <QStringList>

// The format language of the country formats: evaluation, explanation, and the check a
// format passes before it is stored. Parsed formats are kept, so evaluating the same text
// again costs no parsing.

// Evaluates FormatText with the variables (lines Name=Value) and the and-word.
QString EvaluateFormat(const QString &formatText, const QStringList &variables, const QString &andWord);
QString EvaluateFormat(const QString &formatText, const TGCMFormatVariables &variables, const QString &andWord);

// Every section's name and result; fails when the last section is not DEFAULT.
QString ExplainFormat(const QString &formatText, const QStringList &variables, const QString &andWord);
QString ExplainFormat(const QString &formatText, const TGCMFormatVariables &variables, const QString &andWord);

// The kinds of country format, each with its label and sample variables.
enum class TGCMFormatKind { Greeting, FullName, Address };

// "Greeting", "Full Name" or "Address".
QString FormatKindLabel(TGCMFormatKind kind);

// The sample variables a kind of format is checked with: each variable set to its own name.
const TGCMFormatVariables &SampleVariables(TGCMFormatKind kind);

// The check before a format is stored: explains the format with the sample variables and
// the and-word "and"; a failure becomes "Format is not in proper form: " + label + two line
// breaks + the evaluator's message.
void CheckFormatBeforeStore(TGCMFormatKind kind, const QString &formatText);
