#pragma once

#include "Data/VantoTable.h"
#include "KivVCL/KivListTable.h"

// A pick list of the program's database: the key <Table>ID and a unique Description.
class TVantoListTable : public TVantoTable, public IListTable
{
public:
  explicit TVantoListTable(int tableID);

  // The statements that create list table Table, in order.
  static QStringList CreateTableSql(const QString &table);

  TKivField &DescriptionField() const;

  QString GetDescription() const override { return DescriptionField().AsString(); }
  void SetDescription(const QString &text) override { DescriptionField().SetValue(text); }
  QString GetListName() const override { return TableName(); }
  bool FindDescription(const QString &text) override;
  void FindDescriptionOrFail(const QString &text) override;
  int IDOfDescription(const QString &text) override;
  void DescriptionOfID(int id, QString &text) override;
  using TKivTable::FillStrings;
  void FillStrings(TKivStringItems &list, bool withIDs) override;
  void ApplyStrings(const TKivStringItems &list) override;
  void PickDescription(const QString &text, QString &chosen) override;
  bool EditList() override;
  void AddItem(int id, const QString &text) override;
  void SetDescriptionOfID(int id, const QString &text) override;

protected:
  // The list-table statements, with a Code column when CodeLength is above 0.
  static QStringList ListTableSql(const QString &table, int codeLength);
  void BindFields() override;
  // Finds Value in Field: false on an empty table, true at once when the current row has it.
  bool FindValue(TKivField &field, const QString &value);

private:
  void ApplyStringsInTransaction(const TKivStringItems &list);
  TKivField *fDescriptionField = nullptr;
};
