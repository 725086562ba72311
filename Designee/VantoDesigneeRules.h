#pragma once

#include <QString>

class TVantoConnection;

// What holds for any designee, whichever window changes it.
namespace VantoDesigneeRules {

// Whether DesigneeID is the general or the suspense designee.
// Whether the session may manage designees (the Designees screen).
bool SessionMayManageDesignees();
bool IsReserved(int designeeID);
// Fails with its message unless the session's user may delete DesigneeID.
void CheckDeletion(int designeeID);
bool IsDesignee(TVantoConnection &connection, int contactID);
// The module's set-up is complete when the staff and non-staff default schemes and COAs exist.
bool IsSetupComplete(TVantoConnection &connection);

} // namespace VantoDesigneeRules
