/*
 * Builds the field definitions on the first request only and answers the same list after that.
 */
#include "KivVCL/AdoMemoryTable.h"

QList<TKivFieldDef> TAdoMemoryTable::FieldDefs()
{
  if (!fHasRecordset) {
    fFieldDefs.clear();
    BuildRecordset();
    fHasRecordset = true;
  }
  return fFieldDefs;
}
