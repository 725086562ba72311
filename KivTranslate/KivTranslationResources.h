#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

class TKivResourceContainer;
class TKivResourceUpdate;
struct TKivResourceEntry;

// The bookkeeping resources of a translatable file (KIV.GUID, KIV.DRC, KIV.XRC, KIV.XRS:
// UTF-16 texts, list-shaped ones as lines ended by CR LF, "." alone for an empty list) and
// its form resources (RCDATA "T" + the root's name in upper case holding the form text).
namespace KivTranslationResources {

// Whether Resources holds KIV.XRC, KIV.DRC and KIV.GUID.
bool HasAll(const TKivResourceContainer &resources);

// The lines of the list resource Name; none for "." alone or when absent.
QStringList ReadLines(const TKivResourceContainer &resources, const QString &name);
void WriteLines(TKivResourceUpdate &update, const QString &name, const QStringList &lines);

// The build's GUID text.
QString Guid(const TKivResourceContainer &resources);
// KIV.DRC: resource string id to its name.
QHash<int, QString> ResourceStringNames(const TKivResourceContainer &resources);
QStringList ResourceStringLines(const QHash<int, QString> &names);
// The language of the string tables (the program's language when there are none).
quint16 StringTableLanguage(const TKivResourceContainer &resources);

bool IsFormResource(const TKivResourceEntry &entry);
QString FormText(const TKivResourceEntry &entry);
QByteArray FormBytes(const QString &text);
// The resource name of a form class's text: its class name in upper case.
QString FormResourceName(const QString &className);

} // namespace KivTranslationResources
