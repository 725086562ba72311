/*
 * Holds the name/value list a format reads. Set replaces a value or appends a new one, always
 * trimmed, Find matches names ignoring case, and FromLines reads Name=Value lines.
 */
#include "KivGCM/KivGCMFormatVariables.h"

#include "KivGCM/KivGCMText.h"

TGCMFormatVariables TGCMFormatVariables::FromLines(const QStringList &lines)
{
  TGCMFormatVariables variables;
  for (const QString &line : lines) {
    // The first line of a name counts, as in a Name=Value string list.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? line : line.left(equals);
    // With "City=A" and then "city=B", City stays A; a line without "=" is a name with an empty
    // value.
    if (!variables.Find(name))
      variables.Set(name, equals < 0 ? QString() : line.mid(equals + 1));
  }
  return variables;
}

void TGCMFormatVariables::Set(const QString &name, const QString &value)
{
  for (Variable &variable : fVariables)
    if (variable.name.compare(name, Qt::CaseInsensitive) == 0) {
      variable.value = KivGCMText::Trim(value);
      return;
    }
  fVariables.append(Variable{name, KivGCMText::Trim(value)});
}

const QString *TGCMFormatVariables::Find(const QString &name) const
{
  for (const Variable &variable : fVariables)
    if (variable.name.size() == name.size() && variable.name.compare(name, Qt::CaseInsensitive) == 0)
      return &variable.value;
  return nullptr;
}
