/*
 * Keeps forms in step with a shared table. A TKivLinkedTable holds raw pointers to its
 * TKivTableLink objects and each link points back, so attaching, detaching and both destructors
 * update both sides. Changes made here go out through the notifier on the connection's channel,
 * and notifications from other components refresh the table in place. Update brackets nest by a
 * depth counter and defer scroll and data-change events to the outermost EndUpdate.
 */
#include "KivVCL/KivLinkTable.h"

#include <algorithm>

TKivTableLink::~TKivTableLink()
{
  // Set first, so that detaching from the destructor does not fire OnActiveChange.
  fDestroying = true;
  SetKivTable(nullptr);
}

void TKivTableLink::SetKivTable(TKivLinkedTable *table)
{
  if (fTable)
    fTable->DetachLink(this);
  if (table)
    table->AttachLink(this);
  if (!fDestroying && OnActiveChange)
    OnActiveChange(*this);
}

TKivLinkedTable::TKivLinkedTable()
{
  fNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { RefreshFromNotification(); };
}

TKivLinkedTable::~TKivLinkedTable()
{
  if (LinkedConnection())
    LinkedConnection()->DetachDataSet(this);
  // The links outlive the table here, so their back pointers are cleared; a later SetKivTable on a
  // link then has nothing to detach from.
  for (TKivTableLink *link : fLinks)
    link->fTable = nullptr;
}

void TKivLinkedTable::SetConnection(TKivADOConnection *connection)
{
  auto *linked = dynamic_cast<TKivLinkedAdoConnection *>(connection);
  // Only null or a TKivLinkedAdoConnection is accepted, and anything else fails before the old
  // connection is detached.
  Check(connection == nullptr || linked != nullptr, QStringLiteral("Connection of wrong type"));
  if (LinkedConnection())
    LinkedConnection()->DetachDataSet(this);
  TKivADODataSet::SetConnection(connection);
  fNotifier.SetKivConnection(linked);
  if (linked)
    linked->AttachDataSet(this);
}

void TKivLinkedTable::Open()
{
  fOpening = true;
  try {
    TKivDataSet::Open();
  } catch (...) {
    // The flag is reset on both paths, so IsOpening never stays true after a failed open.
    fOpening = false;
    throw;
  }
  fOpening = false;
}

void TKivLinkedTable::AttachLink(TKivTableLink *link)
{
  // Attaching the same link twice keeps a single entry, so the link fires once per event.
  if (std::find(fLinks.begin(), fLinks.end(), link) == fLinks.end())
    fLinks.push_back(link);
  link->fTable = this;
}

void TKivLinkedTable::DetachLink(TKivTableLink *link)
{
  std::erase(fLinks, link);
  link->fTable = nullptr;
}

void TKivLinkedTable::FireLinks(std::function<void(TKivTableLink &)> TKivTableLink::*event)
{
  // Newest link first; a handler may detach links, so walk a copy and skip those gone.
  const auto links = fLinks;
  for (auto it = links.rbegin(); it != links.rend(); ++it)
    if (std::find(fLinks.begin(), fLinks.end(), *it) != fLinks.end() && (*it)->*event)
      ((*it)->*event)(**it);
}

void TKivLinkedTable::BeginUpdate()
{
  DisableControls();
  // Only the outermost BeginUpdate saves the position key and clears the change flag.
  // DisableControls runs on every call, matched by EnableControls in each EndUpdate.
  if (fUpdateDepth++ == 0) {
    fSavedPositionKey = GetPositionKey();
    fChangedInBracket = false;
  }
  fNotifier.BeginUpdate();
}

void TKivLinkedTable::EndUpdate()
{
  EnableControls();
  // The depth is counted down first: the other components told below may fail.
  const bool outermost = fUpdateDepth > 0 && --fUpdateDepth == 0;
  fNotifier.EndUpdate();
  if (!outermost)
    return;
  // At the outermost end, the scroll is reported before the data change.
  if (GetPositionKey() != fSavedPositionKey)
    FireLinks(&TKivTableLink::OnScroll);
  if (fChangedInBracket || fNotifier.WasChanged()) {
    fChangedInBracket = false;
    FireLinks(&TKivTableLink::OnDataChange);
  }
}

void TKivLinkedTable::RefreshKeepingPosition()
{
  // The bracket turns the requery and the repositioning into one change: links hear at most one
  // scroll and one data change, when it ends.
  TKivUpdateBracket bracket(*this);
  if (!Active())
    return;
  const int key = GetPositionKey();
  Requery();
  SetPositionKey(key);
}

void TKivLinkedTable::RefreshFromNotification()
{
  if (!Active())
    return;
  {
    TKivUpdateBracket bracket(*this);
    RefreshKeepingPosition();
  }
  // OnDataChange fires after the bracket has closed, even when nothing was flagged during it.
  FireLinks(&TKivTableLink::OnDataChange);
}

void TKivLinkedTable::NotifyDataChanged()
{
  // Other components are told at once; only the links wait for an open bracket to end.
  fNotifier.DataChanged();
  if (IsUpdating())
    fChangedInBracket = true;
  else
    FireLinks(&TKivTableLink::OnDataChange);
}

void TKivLinkedTable::SetPositionKey(int key)
{
  // Position keys are zero-based rows while RecNo is one-based, so key 2 moves to record 3. A key
  // outside the current record count leaves the position where the requery put it.
  if (key >= 0 && key < RecordCount())
    SetRecNo(key + 1);
}

void TKivLinkedTable::DoEvent(TKivDataSetEvent event)
{
  TKivADODataSet::DoEvent(event);
  switch (event) {
  case TKivDataSetEvent::AfterPost:
  case TKivDataSetEvent::AfterDelete:
    NotifyDataChanged();
    break;
  case TKivDataSetEvent::AfterOpen:
  case TKivDataSetEvent::AfterClose:
    FireLinks(&TKivTableLink::OnActiveChange);
    break;
  case TKivDataSetEvent::AfterScroll:
  case TKivDataSetEvent::AfterCancel:
    // Inside a bracket, scrolls are not fired one by one; EndUpdate compares the position key
    // instead.
    if (!IsUpdating())
      FireLinks(&TKivTableLink::OnScroll);
    break;
  default:
    break;
  }
}
