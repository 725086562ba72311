/*
 * Converts form property values between their form-text spelling and plain text, choosing a
 * converter by property name. Strings are read with the tokenizer and written back as quoted parts
 * and # codes, broken into lines of about 64 characters. Shortcuts are stored as numbers and shown
 * as names such as "Ctrl+S". More names can be added with RegisterValueConverter.
 */
#include "KivTranslate/DfmValueTokenizer.h"
#include "KivVCL/KivFormat.h"
#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivVirtualKeys.h"

#include "KivVCL/KivError.h"

#include <QMap>
#include <QObject>

namespace {

using KivDfmUtils::TDfmValueConverter;

constexpr qsizetype LineWidth = 64;

// Only printable ASCII other than the apostrophe goes between quotes; everything else, the
// apostrophe included, is written as a # code.
bool IsQuotable(QChar c) { return c.unicode() >= 32 && c.unicode() <= 127 && c != QLatin1Char('\''); }

QString ShortCutValueToText(const QString &value)
{
  bool ok = false;
  const uint code = value.trimmed().toUInt(&ok);
  // A shortcut code is 16 bits: the key in the low byte and modifier flags above it.
  if (!ok || code > 0xFFFF)
    throw EKivError(KivFormat(QObject::tr("Invalid shortcut value: %s"), {value}));
  return KivDfmUtils::ShortCutToText(quint16(code));
}

// An unknown name is refused rather than stored as "no shortcut".
QString ShortCutTextToValue(const QString &text)
{
  const quint16 code = KivDfmUtils::TextToShortCut(text);
  // A code of 0 from non-blank text means the name was not recognised, while blank text maps to 0
  // as no shortcut.
  if (code == 0 && !text.trimmed().isEmpty())
    throw EKivError(KivFormat(QObject::tr("Unknown shortcut: %s"), {text}));
  return QString::number(code);
}

QMap<QString, TDfmValueConverter> BuildConverters()
{
  const TDfmValueConverter strings{KivDfmUtils::ValueToString, KivDfmUtils::StringToValue};
  return {
      {QStringLiteral("CAPTION"), strings},
      {QStringLiteral("TITLE.CAPTION"), strings},
      {QStringLiteral("HINT"), strings},
      {QStringLiteral("SHORTCUT"), TDfmValueConverter{ShortCutValueToText, ShortCutTextToValue}},
  };
}

// Sorted by upper-case property name.
QMap<QString, TDfmValueConverter> &Converters()
{
  static QMap<QString, TDfmValueConverter> converters = BuildConverters();
  return converters;
}

const TDfmValueConverter &ConverterFor(const QString &name)
{
  // Lookup upper-cases the name, as registration does, so property names match regardless of
  // letter case.
  const auto found = Converters().constFind(name.toUpper());
  if (found == Converters().constEnd())
    throw EKivError(QObject::tr("Property can not be converted for : ") + name);
  return *found;
}

} // namespace

namespace KivDfmUtils {

void RegisterValueConverter(const QString &name, TDfmValueConverter converter)
{
  Converters().insert(name.toUpper(), std::move(converter));
}

QString ValueToText(const TDfmProperty &property) { return ConverterFor(property.Name).ToText(property.Value); }

void TextToValue(TDfmProperty &property, const QString &text)
{
  QString value = ConverterFor(property.Name).ToValue(text);
  // Continuation lines are indented two levels deeper than the owner. An owner at level 1 gives
  // level 3, so six blanks follow each line break.
  const int continuationLevel = property.Owner ? property.Owner->Level + 2 : 2;
  value.replace(KivDfmUtils::LineBreak, KivDfmUtils::LineBreak + QString(2 * continuationLevel, QLatin1Char(' ')));
  property.Value = value;
}

QString ValueToString(const QString &value)
{
  TDfmValueTokenizer tokenizer(value);
  tokenizer.Next();
  return tokenizer.ReadStringExpression();
}

QString StringToValue(const QString &plain)
{
  if (plain.isEmpty())
    return QStringLiteral("''");
  QString value;
  // Texts longer than one line start on a new line after the "=".
  if (plain.size() > LineWidth)
    value += KivDfmUtils::LineBreak;
  qsizetype lineStart = 0; // K, the position at which the current output line started
  qsizetype position = 0;
  while (position < plain.size()) {
    if (IsQuotable(plain[position])) {
      qsizetype end = position + 1;
      // A quoted run also stops when the line reaches 64 plain-text characters, counted from
      // lineStart.
      while (end < plain.size() && IsQuotable(plain[end]) && end - lineStart < LineWidth)
        ++end;
      value += QLatin1Char('\'') + QStringView(plain).mid(position, end - position) + QLatin1Char('\'');
      position = end;
    } else {
      value += QLatin1Char('#') + QString::number(plain[position].unicode());
      ++position;
    }
    // After 64 characters, if more remain, " +" and a line break start a new output line. For
    // example, a 150-letter text gives quoted runs of 64, 64 and 22 letters.
    if (position - lineStart >= LineWidth && position < plain.size()) {
      value += QLatin1String(" +") + KivDfmUtils::LineBreak;
      lineStart = position;
    }
  }
  return value;
}

QString ShortCutToText(quint16 code)
{
  const QString name = VirtualKeyName(quint8(code & 0xFF));
  if (name.isEmpty())
    return QString();
  QString text;
  if (code & ShortCutShift)
    text += QStringLiteral("Shift+");
  if (code & ShortCutCtrl)
    text += QStringLiteral("Ctrl+");
  if (code & ShortCutAlt)
    text += QStringLiteral("Alt+");
  return text + name;
}

quint16 TextToShortCut(const QString &text)
{
  static const struct {
    QLatin1String Prefix;
    quint16 Flag;
  } modifiers[] = {{QLatin1String("Shift+"), ShortCutShift}, {QLatin1String("Ctrl+"), ShortCutCtrl}, {QLatin1String("Alt+"), ShortCutAlt}};
  QStringView rest = QStringView(text).trimmed();
  quint16 flags = 0;
  for (bool found = true; found;) {
    found = false;
    for (const auto &modifier : modifiers)
      if (rest.size() > modifier.Prefix.size() && rest.startsWith(modifier.Prefix, Qt::CaseInsensitive)) {
        flags |= modifier.Flag;
        rest = rest.mid(modifier.Prefix.size());
        found = true;
      }
  }
  const std::optional<quint8> key = VirtualKeyFromName(rest);
  // An unknown key name gives 0, whatever modifiers were read.
  return key ? quint16(flags | *key) : quint16(0);
}

void ReadStringList(const QString &value, QStringList &list)
{
  list.clear();
  TDfmValueTokenizer tokenizer(value);
  tokenizer.Next();
  // A value that does not start with "(" yields an empty list.
  if (!tokenizer.IsSymbol(QLatin1Char('(')))
    return;
  tokenizer.Next();
  // Each item is read as a string expression, which leaves the next token current. Reaching the
  // end before ")" fails with "String expected".
  while (!tokenizer.IsSymbol(QLatin1Char(')')))
    list.append(tokenizer.ReadStringExpression());
}

} // namespace KivDfmUtils
