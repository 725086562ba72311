#pragma once

#include "KivVCL/KivClientTable.h"

// A table built in memory with no connection. The first open calls BuildRecordset, which
// declares the fields (AddFieldDef); the rows stay across close and open, and a reopened
// table builds nothing again.
class TAdoMemoryTable : public TKivClientTable
{
public:
  bool ForceSequenced() const { return fForceSequenced; }
  void SetForceSequenced(bool value) { fForceSequenced = value; }
  bool HasRecordset() const { return fHasRecordset; }

protected:
  virtual void BuildRecordset() = 0;
  QList<TKivFieldDef> FieldDefs() override;
  bool HasDatabase() const override { return false; }

private:
  bool fHasRecordset = false;
  bool fForceSequenced = false;
};
