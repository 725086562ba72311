#include "Designee/VantoDesigneeRules.h"

#include "Contact/VantoContactColumns.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivQuery.h"

#include <QObject>

namespace VantoDesigneeRules {

bool IsReserved(int designeeID)
{
  return designeeID == VantoContactColumns::GeneralDesigneeID || designeeID == VantoContactColumns::SuspenseDesigneeID;
}

void CheckDeletion(int designeeID, const std::function<bool(const QString &)> &allowed)
{
  if (!allowed || !allowed(ManageDesigneesScreen()))
    throw EKivError(QObject::tr("Insufficient privileges for deleteting designees."));
  if (designeeID == VantoContactColumns::GeneralDesigneeID)
    throw EKivError(QObject::tr("The general designee can not be deleted."));
  if (designeeID == VantoContactColumns::SuspenseDesigneeID)
    throw EKivError(QObject::tr("The suspense designee can not be deleted."));
}

bool IsDesignee(TVantoConnection &connection, int contactID)
{
  return QueryValueDef(connection, QStringLiteral("SELECT COUNT(*) FROM Designee WHERE ContactID = $1"), 0, {contactID}).toInt() > 0;
}

} // namespace VantoDesigneeRules
