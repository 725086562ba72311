#pragma once

#include "KivVCL/KivTable.h"

// A table with the column LastEdit, stamped with the workstation's time whenever a row is
// inserted or edited. LastEdit is hidden and labelled "Last Edit".
class TKivSyncableTable : public TKivTable
{
public:
  TKivSyncableTable();

  TKivField &LastEditField() const { return FieldByName(QStringLiteral("LastEdit")); }
  // The class name, without its first letter when asked.
  QString SyncName(bool stripFirstLetter) const;
  QString SyncKey() const { return QString::number(GetID()); }

protected:
  // The name SyncName reports; each concrete table answers its own.
  virtual QString ClassName() const { return QStringLiteral("TKivSyncableTable"); }
  void DoEvent(TKivDataSetEvent event) override;
};
