/*
 * Reads and writes the Property table rows behind TDbPropLink. Each member is stored under its
 * name minus a prefix, and a read falls back to a default. A write tries an update first and falls
 * back to an insert with a random key. Init must run first: it binds the connection and channel
 * and builds one Entry per default, and At and PropName check member indexes against those lists.
 * Lock caches a member's text so GetStr stops querying while the count is above zero, and SetStr
 * keeps that cache current.
 */
#include "Data/DbPropLink.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivLinkedAdoConnection.h"
#include "KivVCL/KivQuery.h"

#include <QObject>
#include <QRandomGenerator>
#include <QUuid>
#include <limits>

// Stored in place of the value when a setting is written with its default and the marker is in
// use; reading it back yields whatever default the reader passes then.
const QString TDbPropLink::DefaultMarker = QStringLiteral("DEFAULT__{8D2385FE-5B3A-4770-A399-1AF1A6436A00}");
// Names the row that holds the database's identity; it is read and written by name, outside the
// member list.
const QString TDbPropLink::GuidPropName = QStringLiteral("DbPropLink.GUID");

namespace {
// An insert can lose to another workstation that inserted the same name, or draw a
// PropertyID that is taken; each retry sees the winner's row or draws a new key.
constexpr int InsertAttempts = 8;
} // namespace

void TDbPropLink::Init(TKivLinkedAdoConnection *connection, int channel, const QStringList &defaults, const QStringList &memberNames,
                       int prefixLength)
{
  // Entries come from defaults and names come from memberNames by the same index, so the two lists
  // must line up.
  Check(defaults.size() == memberNames.size(), QStringLiteral("Internal Error: TDbPropLink.Init needs one default per member."));
  fNotifier.SetChannel(channel);
  fNotifier.SetKivConnection(connection);
  fMemberNames = memberNames;
  fPrefixLength = prefixLength;
  // Re-initialising drops every lock and cached value.
  fEntries.clear();
  for (const QString &defaultText : defaults)
    fEntries.push_back({defaultText, 0, QString()});
}

QString TDbPropLink::PropName(int member) const
{
  Check(member >= 0 && member < fMemberNames.size(), QStringLiteral("Internal Error: Property member %1 out of range.").arg(member));
  // With prefixLength 2, a member named "abFoo" is stored under "Foo".
  return fMemberNames.at(member).mid(fPrefixLength);
}

TDbPropLink::Entry &TDbPropLink::At(int member)
{
  // Checked against fEntries, which follows defaults, while PropName checks memberNames; Init
  // keeps both the same size.
  Check(member >= 0 && member < int(fEntries.size()), QStringLiteral("Internal Error: Property member %1 out of range.").arg(member));
  return fEntries[size_t(member)];
}

void TDbPropLink::CheckConnection(const char *operation) const
{
  const QString name = QString::fromLatin1(operation) + QStringLiteral(".Connection");
  TKivLinkedAdoConnection *connection = fNotifier.KivConnection();
  Check(connection != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(name));
  Check(connection->IsOpen(), QStringLiteral("Internal Error: %1 not active.").arg(name));
}

QString TDbPropLink::GetStrPropByName(const QString &name, const QString &defaultValue, bool useMarker)
{
  CheckConnection("GetStrPropByName");
  const QString value = QueryOptionalValue(*fNotifier.KivConnection(), QStringLiteral("SELECT PropValue FROM Property WHERE PropName = $1"),
                                           defaultValue, {name})
                            .toString();
  // With the marker in use, a stored marker also answers defaultValue, so a marked setting follows
  // whichever default the caller gives now.
  return useMarker && value == DefaultMarker ? defaultValue : value;
}

void TDbPropLink::SetStrPropByName(const QString &name, const QString &value, bool useMarker, const QString &defaultValue)
{
  CheckConnection("SetStrPropByName");
  // Compared in read form, so writing the value already in effect (including the default over a
  // marker or a missing row) stores nothing and sends no notification.
  if (GetStrPropByName(name, defaultValue, useMarker) == value)
    return;
  TKivLinkedAdoConnection &connection = *fNotifier.KivConnection();
  // Writing the default with the marker in use stores the marker instead of the text, so the row
  // keeps following the default.
  const QString stored = useMarker && value == defaultValue ? DefaultMarker : value;

  qint64 affected = 0;
  // Each pass updates first and inserts only when no row matched. ON CONFLICT DO NOTHING turns a
  // name or key clash into 0 rows, so the next pass updates the winner's row or draws a new key.
  for (int attempt = 0; attempt < InsertAttempts && affected == 0; ++attempt) {
    affected = connection.ExecuteCommand(
        QStringLiteral("UPDATE Property SET PropValue = $1, LastEdit = LOCALTIMESTAMP WHERE PropName = $2"), {stored, name});
    if (affected > 0 || value == defaultValue)
      break; // writing the default where no row exists stores nothing
    // bounded(max) draws from 0 to INT_MAX - 1, so the key always fits an int.
    const int propertyId = int(QRandomGenerator::global()->bounded(std::numeric_limits<int>::max()));
    // Here value equals stored, since the default case has already left the loop.
    affected = connection.ExecuteCommand(QStringLiteral("INSERT INTO Property (PropertyID, PropName, PropValue, LastEdit)"
                                                        " VALUES ($1, $2, $3, LOCALTIMESTAMP) ON CONFLICT DO NOTHING"),
                                         {propertyId, name, value});
  }
  // Eight passes that all returned 0 rows mean the write was lost. The default case is exempt
  // because it writes nothing when no row exists.
  if (affected == 0 && value != defaultValue)
    throw EKivError(KivFormat(QObject::tr("The setting %s could not be stored."), {name}));
  if (affected > 0)
    fNotifier.DataChanged();
}

QString TDbPropLink::GetStr(int member)
{
  Entry &entry = At(member);
  // While locked, answers the text cached by the first Lock or by later SetStr calls, without
  // querying.
  if (entry.lockCount > 0)
    return entry.cachedText;
  return GetStrPropByName(PropName(member), entry.defaultText, true);
}

void TDbPropLink::SetStr(int member, const QString &value, bool useMarker)
{
  Entry &entry = At(member);
  // Writes through to the table even while locked, then refreshes the cache so locked reads see
  // the new text.
  SetStrPropByName(PropName(member), value, useMarker, entry.defaultText);
  if (entry.lockCount > 0)
    entry.cachedText = value;
}

int TDbPropLink::GetInt(int member)
{
  const QString text = GetStr(member);
  bool ok = false;
  // Surrounding whitespace is ignored: " 12 " reads as 12, while "1.5" throws.
  const int value = text.trimmed().toInt(&ok);
  if (!ok)
    throw EKivError(KivFormat(QObject::tr("'%s' is not a valid integer value"), {text}));
  return value;
}

void TDbPropLink::SetInt(int member, int value) { SetStr(member, QString::number(value), true); }

// Any non-zero integer counts as true; text that is not an integer throws through GetInt.
bool TDbPropLink::GetBool(int member) { return GetInt(member) != 0; }

void TDbPropLink::SetBool(int member, bool value) { SetInt(member, value ? 1 : 0); }

void TDbPropLink::Lock(int member)
{
  Entry &entry = At(member);
  // Only the first lock reads the value; GetStr still queries here because lockCount is 0 until
  // the next line.
  if (entry.lockCount == 0)
    entry.cachedText = GetStr(member);
  ++entry.lockCount;
}

void TDbPropLink::Unlock(int member)
{
  Entry &entry = At(member);
  // Extra unlocks are ignored, so the count never goes below zero.
  if (entry.lockCount > 0)
    --entry.lockCount;
}

QString TDbPropLink::DatabaseGUID()
{
  // Read with an empty default, so a missing row or a marker gives an empty string and a new GUID
  // is made.
  QString guid = GetStrPropByName(GuidPropName, QString(), true);
  if (guid.isEmpty()) {
    // Stored in upper case with braces, the form QUuid::WithBraces gives.
    guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    SetStrPropByName(GuidPropName, guid, true, QString());
  }
  return guid;
}
