#pragma once

#include <functional>

class TKivLinkedAdoConnection;

// Subscribes to one change channel of a connection. Channel 0 means no channel: the
// channel operations then do nothing, but connection changes are still heard.
class TKivDataChangeNotifier
{
public:
  TKivDataChangeNotifier() = default;
  TKivDataChangeNotifier(const TKivDataChangeNotifier &) = delete;
  TKivDataChangeNotifier &operator=(const TKivDataChangeNotifier &) = delete;
  ~TKivDataChangeNotifier();

  int Channel() const { return fChannel; }
  void SetChannel(int channel);

  TKivLinkedAdoConnection *KivConnection() const { return fConnection; }
  // Unsubscribes from the old connection, subscribes to the new one, and tells OnConnectionChange.
  void SetKivConnection(TKivLinkedAdoConnection *connection);

  // Another component reported a change on this channel of this connection.
  std::function<void(TKivDataChangeNotifier *sender)> OnDataChange;
  // The connection connected or disconnected, or another connection was assigned (nullptr: none).
  std::function<void(TKivLinkedAdoConnection *connection)> OnConnectionChange;

  void BeginUpdate();
  void EndUpdate();
  void DataChanged();
  bool IsUpdating() const;
  bool WasChanged() const;

private:
  friend class TKivLinkedAdoConnection;
  bool HasChannel() const;  // false for channel 0; fails when a channel has no connection
  void Detach() { fConnection = nullptr; }

  int fChannel = 0;
  TKivLinkedAdoConnection *fConnection = nullptr;
};
