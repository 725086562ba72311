/*
 * Hands the pick list to the pick form, passing Selected as both the starting choice and the
 * choice returned.
 */
#include "KivVCL/Widgets/KivWidgetPickList.h"

#include "KivVCL/Widgets/KivPickFrm.h"

bool TKivWidgetPickList::Execute(const QString &caption, TKivStringItems &items, QString &selected)
{
  return ExecutePickForm(caption, items, selected, selected);
}
