/*
 * Holds one channel subscription on a TKivLinkedAdoConnection. Setting a connection unsubscribes
 * from the old one and subscribes to the new, and the destructor unsubscribes. BeginUpdate,
 * EndUpdate and DataChanged reach the connection only for a nonzero channel.
 */
#include "KivVCL/KivDataChangeNotifier.h"

#include "KivVCL/KivError.h"
#include "KivVCL/KivLinkedAdoConnection.h"

TKivDataChangeNotifier::~TKivDataChangeNotifier()
{
  if (fConnection)
    fConnection->Unsubscribe(this);
}

void TKivDataChangeNotifier::SetChannel(int channel)
{
  // Channel 0 is accepted here and means no channel.
  Check(channel >= 0 && channel <= TKivLinkedAdoConnection::MaxChannel,
        QStringLiteral("Internal Error: Channel %1 out of range.").arg(channel));
  fChannel = channel;
}

void TKivDataChangeNotifier::SetKivConnection(TKivLinkedAdoConnection *connection)
{
  if (fConnection)
    fConnection->Unsubscribe(this);
  fConnection = connection;
  if (fConnection)
    fConnection->Subscribe(this);
  // This is called on every assignment, even when the same connection is assigned again.
  if (OnConnectionChange)
    OnConnectionChange(fConnection);
}

bool TKivDataChangeNotifier::HasChannel() const
{
  if (fChannel == 0)
    return false;
  // A nonzero channel without a connection is an error, not a silent no-op.
  Check(fConnection != nullptr, QStringLiteral("Internal Error: No connection assigned to notifier."));
  return true;
}

void TKivDataChangeNotifier::BeginUpdate()
{
  if (HasChannel())
    fConnection->BeginUpdate(fChannel);
}

void TKivDataChangeNotifier::EndUpdate()
{
  if (HasChannel())
    fConnection->EndUpdate(fChannel, this);
}

void TKivDataChangeNotifier::DataChanged()
{
  if (HasChannel())
    fConnection->DataChanged(fChannel, this);
}

// These queries answer false rather than fail when there is no channel or connection.
bool TKivDataChangeNotifier::IsUpdating() const { return fChannel != 0 && fConnection && fConnection->IsUpdating(fChannel); }

bool TKivDataChangeNotifier::WasChanged() const { return fChannel != 0 && fConnection && fConnection->WasChanged(fChannel); }
