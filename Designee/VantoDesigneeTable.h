#pragma once

#include "Data/VantoListTable.h"
#include "Data/VantoTable.h"

// The free classification of designees (tiDesigneeType).
class TVantoDesigneeTypeTable : public TVantoListTable
{
public:
  TVantoDesigneeTypeTable() : TVantoListTable(tiDesigneeType) {}
};

// The Designee table as a table component (tiDesignee, also its change channel), every
// column bound by name. Saving an edited row writes, in the same transaction and only once
// the row is written, the audit of its accounting defaults (VantoDesigneeAudit), and then
// tells the user that it did. Deleting a row applies the deletion guard first.
class TVantoDesigneeTable : public TVantoTable
{
public:
  TVantoDesigneeTable();

  int GetContactID() const;
  int GetActiveDesigneeID() const;
  void SetActiveDesigneeID(int designeeID);
  QString GetRcCode() const;
  void SetRcCode(const QString &code);
  QString GetDefaultDonationCoaCode() const;
  void SetDefaultDonationCoaCode(const QString &code);
  int GetAssessmentSchemeID() const;
  void SetAssessmentSchemeID(int schemeID);
  // 0 when the designee has no type.
  int GetDesigneeTypeID() const;
  void SetDesigneeTypeID(int typeID);
  QString GetGlobalDesigneeCode() const;
  void SetGlobalDesigneeCode(const QString &code);

protected:
  void DoEvent(TKivDataSetEvent event) override;
  void InternalPost() override;

private:
  // The audited values as they were when editing began.
  QVariantList fEditStart;
};
