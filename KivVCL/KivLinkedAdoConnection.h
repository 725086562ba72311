#pragma once

#include "KivVCL/KivADOConnection.h"

#include <QStringList>
#include <array>
#include <vector>

class TKivDataChangeNotifier;

// A dataset that opens with its connection when AutoOpenRecordsets is on.
class IKivAttachedDataSet
{
public:
  virtual ~IKivAttachedDataSet() = default;
  virtual bool IsOpening() const = 0;
  virtual void Open() = 0;
};

// Kinds of GetTableNames, as bits.
enum TKivTableKind : int { tkTable = 1, tkSystemTable = 2, tkView = 4, tkLink = 8 };

// A connection with change channels: components over the same table subscribe to the
// channel of that table and hear each other's changes. Changes reported inside an update
// bracket collapse into one notification at the end of the outermost bracket.
class TKivLinkedAdoConnection : public TKivADOConnection
{
public:
  static constexpr int MaxChannel = 256;

  TKivLinkedAdoConnection() = default;
  ~TKivLinkedAdoConnection() override;

  bool Connected() const { return IsOpen(); }
  void SetConnected(bool value);
  void Open();
  void Close();

  bool AutoOpenRecordsets() const { return fAutoOpenRecordsets; }
  void SetAutoOpenRecordsets(bool value) { fAutoOpenRecordsets = value; }

  void AttachDataSet(IKivAttachedDataSet *dataSet);
  void DetachDataSet(IKivAttachedDataSet *dataSet);

  // Fills List (cleared first) with the names of the relations of the asked kinds.
  void GetTableNames(QStringList &list, int kinds);

  void BeginUpdate(int channel);
  void EndUpdate(int channel, TKivDataChangeNotifier *sender);
  void DataChanged(int channel, TKivDataChangeNotifier *sender);
  bool IsUpdating(int channel) const { return fUpdateCount.at(channel) > 0; }
  bool WasChanged(int channel) const { return fPending.at(channel); }

  // Used by TKivDataChangeNotifier when its connection changes.
  void Subscribe(TKivDataChangeNotifier *notifier);
  void Unsubscribe(TKivDataChangeNotifier *notifier);

protected:
  // Hooks around connecting and disconnecting. BeforeConnect must leave the options
  // to open with in fConnectOptions.
  virtual void DoBeforeConnect() {}
  virtual void DoAfterConnect();
  virtual void DoBeforeDisconnect() {}
  virtual void DoAfterDisconnect();

  PgConnectOptions fConnectOptions;

private:
  void FireConnectionChange();
  bool IsSubscribed(TKivDataChangeNotifier *notifier) const;

  bool fAutoOpenRecordsets = false;
  std::vector<TKivDataChangeNotifier *> fNotifiers;  // in subscription order
  std::vector<IKivAttachedDataSet *> fDataSets;
  std::array<int, MaxChannel + 1> fUpdateCount{};
  std::array<bool, MaxChannel + 1> fPending{};
};
