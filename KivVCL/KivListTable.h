#pragma once

#include "KivVCL/KivStringItems.h"

#include <QString>

class TKivDataSet;

// A user-editable pick list kept as a table of IDs and descriptions.
class IListTable
{
public:
  virtual ~IListTable() = default;

  virtual QString GetDescription() const = 0;
  virtual void SetDescription(const QString &text) = 0;
  virtual bool IsSortedByDescription() const { return true; }
  virtual QString GetListName() const = 0;
  virtual bool FindDescription(const QString &text) = 0;
  virtual void FindDescriptionOrFail(const QString &text) = 0;
  virtual int IDOfDescription(const QString &text) = 0;
  virtual void DescriptionOfID(int id, QString &text) = 0;
  virtual void FillStrings(TKivStringItems &list, bool withIDs) = 0;
  // Makes the table equal to an edited list of descriptions with their IDs.
  virtual void ApplyStrings(const TKivStringItems &list) = 0;
  // Lets the user edit the list and pick a description; edits are kept even when cancelled.
  virtual void PickDescription(const QString &text, QString &chosen) = 0;
  // Lets the user edit the list; answers whether the editor was closed with OK.
  virtual bool EditList() = 0;
  virtual void AddItem(int id, const QString &text) = 0;
  virtual void SetDescriptionOfID(int id, const QString &text) = 0;
};

// The list-table side of DataSet, failing with "Internal Error: <Role> must support IListTable."
IListTable &ListTableOf(TKivDataSet *dataSet, const QString &role);
