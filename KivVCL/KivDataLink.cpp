/*
 * Attaches a link to one dataset at a time, and every change of dataset, including to none, calls
 * ActiveChanged.
 */
#include "KivVCL/KivDataLink.h"

#include "KivVCL/KivDataSet.h"

TKivDataLink::~TKivDataLink() { SetDataSet(nullptr); }

void TKivDataLink::SetDataSet(TKivDataSet *dataSet)
{
  if (fDataSet == dataSet)
    return;
  if (fDataSet)
    fDataSet->DetachLink(this);
  fDataSet = dataSet;
  if (fDataSet)
    fDataSet->AttachLink(this);
  ActiveChanged();
}
