/*
 * Runs the pick form with Selected as both the initial choice and the returned choice.
 */
#include "KivVCL/KivWidgetPickList.h"

#include "KivVCL/KivPickFrm.h"

bool TKivWidgetPickList::Execute(const QString &caption, TKivStringItems &items, QString &selected)
{
  return ExecutePickForm(caption, items, selected, selected);
}
