/*
 * Casts the dataset to IListTable and fails through Check, with a message naming Role, when it
 * does not implement it.
 */
#include "KivVCL/KivListTable.h"

#include "KivVCL/KivDataSet.h"

IListTable &ListTableOf(TKivDataSet *dataSet, const QString &role)
{
  auto *list = dynamic_cast<IListTable *>(dataSet);
  Check(list != nullptr, QStringLiteral("Internal Error: %1 must support %2.").arg(role, QStringLiteral("IListTable")));
  return *list;
}
