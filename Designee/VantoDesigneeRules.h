#pragma once

#include <QString>
#include <functional>

class TVantoConnection;

// What holds for any designee, whichever window changes it.
namespace VantoDesigneeRules {

// Whether DesigneeID is the general or the suspense designee.
bool IsReserved(int designeeID);
// Fails with its message unless the user may delete DesigneeID.
void CheckDeletion(int designeeID, const std::function<bool(const QString &screen)> &allowed);
bool IsDesignee(TVantoConnection &connection, int contactID);
// The module's set-up is complete when the staff and non-staff default schemes and COAs exist.
bool IsSetupComplete(TVantoConnection &connection);

} // namespace VantoDesigneeRules
