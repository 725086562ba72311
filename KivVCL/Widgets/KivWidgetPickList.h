#pragma once

#include "KivVCL/KivPickList.h"

// The pick-list editor window as core code's pick list. Installed by the programs with
// SetKivPickList.
class TKivWidgetPickList : public IKivPickList
{
public:
  bool Execute(const QString &caption, TKivStringItems &items, QString &selected) override;
};
