#pragma once

#include "Data/VantoListTable.h"

// A pick list whose rows also carry a short unique Code (currencies, payment types, RCs,
// COAs, assessment schemes). A row posted without a description takes its code.
class TVantoListCodeTable : public TVantoListTable
{
public:
  explicit TVantoListCodeTable(int tableID) : TVantoListTable(tableID) {}

  // The statements that create list-code table Table with codes of up to CodeLength characters.
  static QStringList CreateTableSql(const QString &table, int codeLength);

  TKivField &CodeField() const;
  QString GetCode() const { return CodeField().AsString(); }
  void SetCode(const QString &code) { CodeField().SetValue(code); }

  bool FindCode(const QString &code) { return FindValue(CodeField(), code); }
  void FindCodeOrFail(const QString &code);
  // The failure of FindCodeOrFail: "Code (X) not found."
  static QString CodeNotFoundMessage(const QString &fieldName, const QString &code);
  int IDOfCode(const QString &code);
  QString CodeOfID(int id);
  void AddCode(int id, const QString &code, const QString &description);

protected:
  void BindFields() override;
  void DoEvent(TKivDataSetEvent event) override;

private:
  TKivField *fCodeField = nullptr;
};
