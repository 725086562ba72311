#pragma once

#include "KivVCL/KivStringItems.h"

// The pick-list editor: the user edits a list of texts (renames, adds, removes entries)
// and may pick one. The widgets layer installs the window; headless code gets a silent
// editor that answers "cancelled" and changes nothing.
class IKivPickList
{
public:
  virtual ~IKivPickList() = default;
  // Shows Items under Caption with Selected preselected. Items and Selected hold the
  // user's edits and choice; the answer is whether the editor was closed with OK.
  virtual bool Execute(const QString &caption, TKivStringItems &items, QString &selected) = 0;
};

IKivPickList &KivPickList();
// Installs PickList (nullptr restores the silent default).
void SetKivPickList(IKivPickList *pickList);
