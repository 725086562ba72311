/*
 * Connects and disconnects the database through overridable hooks and relays data changes and
 * connection changes to subscribed notifiers. After connecting with auto-open on, it opens the
 * attached datasets. Notifiers are kept in subscription order and called newest first, from a copy
 * of the list, so a handler may subscribe or unsubscribe others. Each channel counts nested update
 * brackets: a change reported inside a bracket only sets that channel's pending flag and is
 * delivered once, when the outermost bracket ends. Channel numbers index arrays of MaxChannel + 1
 * entries through at(), so one out of range throws.
 */
#include "KivVCL/KivLinkedAdoConnection.h"

#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/KivUserInterface.h"

#include <QObject>
#include <algorithm>

TKivLinkedAdoConnection::~TKivLinkedAdoConnection()
{
  // Each notifier is told to detach while this connection still exists, and only then is the list
  // cleared.
  for (TKivDataChangeNotifier *notifier : fNotifiers)
    notifier->Detach();
  fNotifiers.clear();
  ClearSchemaCache();
  fPg.Close();
}

void TKivLinkedAdoConnection::SetConnected(bool value)
{
  if (value)
    Open();
  else
    Close();
}

void TKivLinkedAdoConnection::Open()
{
  if (IsOpen())
    return;
  KivBusyCursor busy;
  std::unique_ptr<IKivFlashWindow> flash;
  // The flash window is shown only with auto-open on, and the unique_ptr keeps it up until the
  // method returns or throws.
  if (fAutoOpenRecordsets)
    flash = KivUi().ShowFlash(QObject::tr("Opening Database..."));
  DoBeforeConnect();
  fPg.Open(fConnectOptions);
  DoAfterConnect();
}

void TKivLinkedAdoConnection::Close()
{
  if (!fPg.Handle())
    return;
  KivBusyCursor busy;
  std::unique_ptr<IKivFlashWindow> flash;
  if (fAutoOpenRecordsets)
    flash = KivUi().ShowFlash(QObject::tr("Closing Database..."));
  DoBeforeDisconnect();
  ClearSchemaCache();
  fPg.Close();
  DoAfterDisconnect();
}

void TKivLinkedAdoConnection::DoAfterConnect()
{
  if (fAutoOpenRecordsets) {
    // The loop walks a copy, so a dataset whose Open attaches or detaches datasets cannot
    // invalidate it.
    const auto dataSets = fDataSets;
    for (IKivAttachedDataSet *dataSet : dataSets) {
      if (dataSet->IsOpening())
        continue;
      try {
        dataSet->Open();
      } catch (const EKivError &error) {
        KivUi().ShowError(error.Message());
        Close();
        throw EKivAbort();
      }
    }
  }
  FireConnectionChange();
}

void TKivLinkedAdoConnection::DoAfterDisconnect() { FireConnectionChange(); }

void TKivLinkedAdoConnection::AttachDataSet(IKivAttachedDataSet *dataSet)
{
  if (std::find(fDataSets.begin(), fDataSets.end(), dataSet) == fDataSets.end())
    fDataSets.push_back(dataSet);
}

void TKivLinkedAdoConnection::DetachDataSet(IKivAttachedDataSet *dataSet) { std::erase(fDataSets, dataSet); }

void TKivLinkedAdoConnection::GetTableNames(QStringList &list, int kinds)
{
  Check(IsOpen(), QStringLiteral("Internal Error: GetTableNames.Connection not active."));
  // Kinds is a bit mask of TKivTableKind. For example, 5 (tkTable | tkView) lists tables,
  // partitioned tables, views and materialized views outside pg_catalog and information_schema
  // that the search path makes visible. System relations are listed whether visible or not, and 8
  // lists foreign tables of either sort.
  const PgResult names = Execute(QStringLiteral(
      "SELECT c.relname FROM pg_catalog.pg_class c"
      " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
      " CROSS JOIN LATERAL (SELECT n.nspname IN ('pg_catalog', 'information_schema') AS is_system) s"
      " WHERE (s.is_system OR pg_catalog.pg_table_is_visible(c.oid))"
      "   AND ((($1::integer & 1) <> 0 AND c.relkind IN ('r', 'p') AND NOT s.is_system)"
      "     OR (($1::integer & 2) <> 0 AND c.relkind IN ('r', 'p') AND s.is_system)"
      "     OR (($1::integer & 4) <> 0 AND c.relkind IN ('v', 'm') AND NOT s.is_system)"
      "     OR (($1::integer & 8) <> 0 AND c.relkind = 'f'))"
      " ORDER BY c.relname"),
      {kinds});
  list.clear();
  list.reserve(names.RowCount());
  for (int row = 0; row < names.RowCount(); ++row)
    list << names.Text(row, 0);
}

void TKivLinkedAdoConnection::BeginUpdate(int channel)
{
  // Only the outermost BeginUpdate clears the pending flag, so changes reported during an earlier
  // bracket do not carry over.
  if (fUpdateCount.at(channel) == 0)
    fPending[channel] = false;
  ++fUpdateCount[channel];
}

void TKivLinkedAdoConnection::EndUpdate(int channel, TKivDataChangeNotifier *sender)
{
  // An unmatched EndUpdate leaves the count at zero rather than going negative.
  if (fUpdateCount.at(channel) > 0)
    --fUpdateCount[channel];
  // The deferred change is delivered with this call's sender, not with the sender of the original
  // change. The pending flag stays set until the next BeginUpdate, so WasChanged still answers
  // true afterwards.
  if (fUpdateCount[channel] == 0 && fPending[channel])
    DataChanged(channel, sender);
}

void TKivLinkedAdoConnection::DataChanged(int channel, TKivDataChangeNotifier *sender)
{
  if (fUpdateCount.at(channel) > 0) {
    fPending[channel] = true;
    return;
  }
  // A handler may subscribe or unsubscribe notifiers: walk a copy, skip those gone.
  const auto notifiers = fNotifiers;
  for (auto it = notifiers.rbegin(); it != notifiers.rend(); ++it) {
    TKivDataChangeNotifier *notifier = *it;
    // The sender does not hear its own change. A notifier unsubscribed by an earlier handler in
    // this loop is skipped.
    if (notifier != sender && notifier->Channel() == channel && notifier->OnDataChange && IsSubscribed(notifier))
      notifier->OnDataChange(notifier);
  }
}

void TKivLinkedAdoConnection::FireConnectionChange()
{
  const auto notifiers = fNotifiers;
  for (auto it = notifiers.rbegin(); it != notifiers.rend(); ++it)
    if ((*it)->OnConnectionChange && IsSubscribed(*it))
      (*it)->OnConnectionChange(this);
}

void TKivLinkedAdoConnection::Subscribe(TKivDataChangeNotifier *notifier)
{
  // A notifier that is already subscribed is not added a second time, so each handler runs at most
  // once per event.
  if (!IsSubscribed(notifier))
    fNotifiers.push_back(notifier);
}

void TKivLinkedAdoConnection::Unsubscribe(TKivDataChangeNotifier *notifier) { std::erase(fNotifiers, notifier); }

bool TKivLinkedAdoConnection::IsSubscribed(TKivDataChangeNotifier *notifier) const
{
  return std::find(fNotifiers.begin(), fNotifiers.end(), notifier) != fNotifiers.end();
}
