/*
 * Gives the entry points of the format language. Name=Value lines are first turned into
 * TGCMFormatVariables, then the parsed format is taken from the per-thread cache and evaluated or
 * explained. CheckFormatBeforeStore explains a format with sample variables whose values are their
 * own names, so every section is parsed and evaluated once. Any failure is thrown again, prefixed
 * with the label of the format's kind.
 */
#include "KivGCM/KivGCMFormatLang.h"

#include "KivGCM/KivGCMFormat.h"
#include "KivGCM/KivGCMFormatCache.h"
#include "KivVCL/KivError.h"

#include <QObject>

QString EvaluateFormat(const QString &formatText, const QStringList &variables, const QString &andWord)
{
  return EvaluateFormat(formatText, TGCMFormatVariables::FromLines(variables), andWord);
}

QString EvaluateFormat(const QString &formatText, const TGCMFormatVariables &variables, const QString &andWord)
{
  return TGCMFormatCache::Get(formatText)->Evaluate(variables, andWord);
}

QString ExplainFormat(const QString &formatText, const QStringList &variables, const QString &andWord)
{
  return ExplainFormat(formatText, TGCMFormatVariables::FromLines(variables), andWord);
}

QString ExplainFormat(const QString &formatText, const TGCMFormatVariables &variables, const QString &andWord)
{
  return TGCMFormatCache::Get(formatText)->Explain(variables, andWord);
}

QString FormatKindLabel(TGCMFormatKind kind)
{
  switch (kind) {
  case TGCMFormatKind::Greeting: return QObject::tr("Greeting");
  case TGCMFormatKind::FullName: return QObject::tr("Full Name");
  default: return QObject::tr("Address");
  }
}

const TGCMFormatVariables &SampleVariables(TGCMFormatKind kind)
{
  const auto make = [](std::initializer_list<const char *> names) {
    TGCMFormatVariables variables;
    for (const char *name : names)
      variables.Set(QLatin1String(name), QLatin1String(name));
    return variables;
  };
  // Both sets are built once on first use and returned by reference; Greeting and FullName share
  // the name set, and Address has its own.
  static const TGCMFormatVariables names = make({"Title", "GivenName", "MiddleName", "FamilyName", "Suffix", "SpouseTitle",
                                                 "SpouseGivenName", "SpouseMiddleName", "SpouseFamilyName"});
  static const TGCMFormatVariables address = make({"FullName", "StreetAddress", "City", "StateProvince", "PostalCode", "Country"});
  return kind == TGCMFormatKind::Address ? address : names;
}

void CheckFormatBeforeStore(TGCMFormatKind kind, const QString &formatText)
{
  try {
    // Explain is used rather than Evaluate because Evaluate stops at the first section whose
    // condition holds, and would neither reach later sections nor require a final DEFAULT.
    ExplainFormat(formatText, SampleVariables(kind), QStringLiteral("and"));
  } catch (const EKivError &error) {
    throw EKivError(QObject::tr("Format is not in proper form: ") + FormatKindLabel(kind) + QStringLiteral("\r\n\r\n") + error.Message());
  }
}
