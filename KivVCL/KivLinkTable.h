#pragma once

#include "KivVCL/KivAdoDataSet.h"
#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/KivLinkedAdoConnection.h"

#include <exception>
#include <functional>
#include <vector>

class TKivLinkedTable;

// Through a link a form follows a table: its data changes, scrolls and opening or closing.
class TKivTableLink
{
public:
  TKivTableLink() = default;
  TKivTableLink(const TKivTableLink &) = delete;
  TKivTableLink &operator=(const TKivTableLink &) = delete;
  ~TKivTableLink();

  TKivLinkedTable *KivTable() const { return fTable; }
  // Detaches from the old table, attaches to the new one and fires OnActiveChange.
  void SetKivTable(TKivLinkedTable *table);

  std::function<void(TKivTableLink &)> OnDataChange;
  std::function<void(TKivTableLink &)> OnScroll;
  std::function<void(TKivTableLink &)> OnActiveChange;

private:
  friend class TKivLinkedTable;
  TKivLinkedTable *fTable = nullptr;
  bool fDestroying = false;
};

// A dataset that tells the other components of its table when it changed the table (over
// the connection's change channel of that table) and refreshes itself when they did.
// Update brackets collect changes into one notification and keep the position.
class TKivLinkedTable : public TKivADODataSet, public IKivAttachedDataSet
{
public:
  TKivLinkedTable();
  ~TKivLinkedTable() override;

  // Only a connection with change channels will do.
  void SetConnection(TKivADOConnection *connection) override;
  TKivLinkedAdoConnection *LinkedConnection() const { return fNotifier.KivConnection(); }
  void SetChannel(int channel) { fNotifier.SetChannel(channel); }
  int Channel() const { return fNotifier.Channel(); }

  // Brackets nest; the outermost end reports a scroll when the position key moved and a
  // data change when one was reported during the bracket.
  void BeginUpdate();
  void EndUpdate();
  bool IsUpdating() const { return fUpdateDepth > 0; }

  // Runs the query again and returns to the same row (by position key).
  void RefreshKeepingPosition();
  // Another component changed the table.
  virtual void RefreshFromNotification();
  // Reports a change of the table to the channel and the links.
  virtual void NotifyDataChanged();
  virtual int GetPositionKey() { return CurrentRow(); }
  virtual void SetPositionKey(int key);

  // IKivAttachedDataSet: opened by the connection when AutoOpenRecordsets is on.
  bool IsOpening() const override { return fOpening; }
  void Open() override;
  using TKivDataSet::Close;

  void AttachLink(TKivTableLink *link);
  void DetachLink(TKivTableLink *link);

protected:
  void DoEvent(TKivDataSetEvent event) override;

private:
  void FireLinks(std::function<void(TKivTableLink &)> TKivTableLink::*event);

  TKivDataChangeNotifier fNotifier;
  std::vector<TKivTableLink *> fLinks;
  int fUpdateDepth = 0;
  int fSavedPositionKey = -1;
  bool fChangedInBracket = false;
  bool fOpening = false;
};

// Holds an update bracket for the lifetime of the object. Ending the bracket tells other
// components, which may fail (they read the table again): that failure is passed on,
// unless the bracket ends because of an earlier failure, which is then the one reported.
class TKivUpdateBracket
{
public:
  explicit TKivUpdateBracket(TKivLinkedTable &table) : fTable(table), fFailures(std::uncaught_exceptions()) { fTable.BeginUpdate(); }
  ~TKivUpdateBracket() noexcept(false)
  {
    if (std::uncaught_exceptions() == fFailures) {
      fTable.EndUpdate();
      return;
    }
    try {
      fTable.EndUpdate();
    } catch (...) {
    }
  }
  TKivUpdateBracket(const TKivUpdateBracket &) = delete;
  TKivUpdateBracket &operator=(const TKivUpdateBracket &) = delete;

private:
  TKivLinkedTable &fTable;
  int fFailures;
};
