/*
 * Keeps the process-wide pick-list editor behind a pointer that starts at, and falls back to, a
 * static editor whose Execute always answers false.
 */
#include "KivVCL/KivPickList.h"

namespace {

class SilentPickList : public IKivPickList
{
public:
  bool Execute(const QString &, TKivStringItems &, QString &) override { return false; }
};

SilentPickList gSilentPickList;
IKivPickList *gPickList = &gSilentPickList;

} // namespace

IKivPickList &KivPickList() { return *gPickList; }

void SetKivPickList(IKivPickList *pickList) { gPickList = pickList ? pickList : &gSilentPickList; }
