/*
 * Reads and writes the bookkeeping texts of a translatable file and recognizes its form resources.
 * A list resource is stored as lines joined by CR LF with one more CR LF at the end. An empty list
 * is stored as "." alone, and ReadLines turns both that and an absent resource back into no lines,
 * so WriteLines and ReadLines round-trip.
 */
#include "KivTranslate/KivTranslationResources.h"

#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceTexts.h"

#include <algorithm>

namespace KivTranslationResources {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

bool Has(const TKivResourceContainer &resources, const char *name)
{
  return resources.Find(TKivResId(rtRcData), TKivResId(QString::fromLatin1(name))) != nullptr;
}

} // namespace

bool HasAll(const TKivResourceContainer &resources) { return Has(resources, "KIV.XRC") && Has(resources, "KIV.DRC") && Has(resources, "KIV.GUID"); }

QStringList ReadLines(const TKivResourceContainer &resources, const QString &name)
{
  // "a\r\nb\r\n" splits into "a", "b" and "", and the trailing empty item is removed; an empty
  // text becomes no lines at all.
  QStringList lines = LoadRcText(resources, name).split(LineEnd);
  if (!lines.isEmpty() && lines.constLast().isEmpty())
    lines.removeLast();
  // "." means an empty list only when it is the sole line.
  if (lines.size() == 1 && lines.constFirst() == QLatin1String("."))
    lines.clear();
  return lines;
}

void WriteLines(TKivResourceUpdate &update, const QString &name, const QStringList &lines)
{
  SaveRcText(update, name, (lines.isEmpty() ? QStringList{QStringLiteral(".")} : lines).join(LineEnd) + LineEnd);
}

QString Guid(const TKivResourceContainer &resources) { return LoadRcText(resources, QStringLiteral("KIV.GUID")); }

QHash<int, QString> ResourceStringNames(const TKivResourceContainer &resources)
{
  QHash<int, QString> names;
  for (const QString &line : ReadLines(resources, QStringLiteral("KIV.DRC"))) {
    const int equals = line.indexOf(QLatin1Char('='));
    bool isNumber = false;
    // Without '=', left(-1) is the whole line, but equals > 0 then drops the line anyway;
    // "7=Caption" maps 7 to "Caption".
    const int id = line.left(equals).toInt(&isNumber);
    if (equals > 0 && isNumber)
      names.insert(id, line.mid(equals + 1));
  }
  return names;
}

QStringList ResourceStringLines(const QHash<int, QString> &names)
{
  // The ids are sorted in numeric order, so the same names always give the same lines.
  QList<int> ids = names.keys();
  std::sort(ids.begin(), ids.end());
  QStringList lines;
  for (int id : std::as_const(ids))
    lines << QString::number(id) + QLatin1Char('=') + names.value(id);
  return lines;
}

quint16 StringTableLanguage(const TKivResourceContainer &resources)
{
  // Takes the language of the first string table entry; every table is assumed to share it.
  for (const TKivResourceEntry &entry : resources.Entries())
    if (entry.Type == TKivResId(rtString))
      return entry.Language;
  return 0x0409;
}

bool IsFormResource(const TKivResourceEntry &entry)
{
  // The name must be a string (not a number) starting with 'T', and the data must open with a form
  // keyword.
  if (!(entry.Type == TKivResId(rtRcData)) || entry.Name.IsNumber() || !entry.Name.Name().startsWith(QLatin1Char('T')))
    return false;
  return entry.Data.startsWith("object ") || entry.Data.startsWith("inherited ") || entry.Data.startsWith("inline ");
}

QString FormText(const TKivResourceEntry &entry) { return QString::fromUtf8(entry.Data); }

QByteArray FormBytes(const QString &text) { return text.toUtf8(); }

QString FormResourceName(const QString &className) { return className.toUpper(); }

} // namespace KivTranslationResources
