/*
 * Holds the designee checks shared by every window: reserved identifiers, delete permission,
 * designee membership and whether the module's accounting defaults are set up. The rights checks
 * use the session's screen rights, and the other checks query the connection.
 */
#include "Designee/VantoDesigneeRules.h"

#include "Contact/VantoContactColumns.h"
#include "Data/VantoConnection.h"
#include "Designee/VantoDesigneeScreens.h"
#include "KivVCL/KivQuery.h"
#include "Shell/VantoSessionRights.h"

#include <QObject>

namespace VantoDesigneeRules {

bool IsReserved(int designeeID)
{
  return designeeID == VantoContactColumns::GeneralDesigneeID || designeeID == VantoContactColumns::SuspenseDesigneeID;
}

void CheckDeletion(int designeeID)
{
  // Rights are checked first, so a user without them gets that message even for a reserved
  // designee.
  if (!SessionAllowsScreen(VantoDesigneeScreens::ManageDesignees))
    throw EKivError(QObject::tr("Insufficient privileges for deleteting designees."));
  if (designeeID == VantoContactColumns::GeneralDesigneeID)
    throw EKivError(QObject::tr("The general designee can not be deleted."));
  if (designeeID == VantoContactColumns::SuspenseDesigneeID)
    throw EKivError(QObject::tr("The suspense designee can not be deleted."));
}

bool IsDesignee(TVantoConnection &connection, int contactID)
{
  // This searches by ContactID. The schema keeps ContactID equal to DesigneeID, so it also tells
  // whether a designee row with that ID exists.
  return QueryOneValue(connection, QStringLiteral("SELECT COUNT(*) FROM Designee WHERE ContactID = $1"), {contactID}).toInt() > 0;
}

bool IsSetupComplete(TVantoConnection &connection)
{
  const auto schemeExists = [&](TVantoProp prop) {
    return QueryOneValue(connection, QStringLiteral("SELECT COUNT(*) FROM AssessmentScheme WHERE AssessmentSchemeID = $1"),
                         {connection.GetIntProp(prop)})
               .toInt()
           > 0;
  };
  const auto coaExists = [&](TVantoProp prop) {
    return QueryOneValue(connection, QStringLiteral("SELECT COUNT(*) FROM Coa WHERE Code = $1"), {connection.GetStrProp(prop)}).toInt() > 0;
  };
  // Each of the four properties must name an existing row; one missing scheme or COA makes set-up
  // incomplete, and later lookups are skipped.
  return schemeExists(vpDefaultStaffAssessmentSchemeID) && schemeExists(vpDefaultNonStaffAssessmentSchemeID)
         && coaExists(vpDefaultStaffDonationCoa) && coaExists(vpDefaultNonStaffDonationCoa);
}

bool SessionMayManageDesignees() { return SessionAllowsScreen(VantoDesigneeScreens::ManageDesignees); }

} // namespace VantoDesigneeRules
