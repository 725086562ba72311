/*
 * Adds the Code field to the pick-list table: its binding, lookups between code and ID, and a
 * helper that appends a full row. Just before a row is posted, an empty description is filled from
 * the code. BindFields must have run and the table must be open before CodeField is used, or it
 * fails with an internal error.
 */
#include "Data/VantoListCodeTable.h"

#include <QObject>

QStringList TVantoListCodeTable::CreateTableSql(const QString &table, int codeLength)
{
  // A length of 0 or less would make ListTableSql leave the Code column out, so it is refused
  // here.
  Check(codeLength > 0, QStringLiteral("Internal Error: Code length of %1 must be positive.").arg(table));
  return ListTableSql(table, codeLength);
}

void TVantoListCodeTable::BindFields()
{
  TVantoListTable::BindFields();
  fCodeField = &FieldByName(QStringLiteral("Code"));
}

TKivField &TVantoListCodeTable::CodeField() const
{
  Check(fCodeField != nullptr && Active(), QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("CodeField")));
  return *fCodeField;
}

void TVantoListCodeTable::FindCodeOrFail(const QString &code)
{
  if (!FindCode(code))
    throw EKivError(CodeNotFoundMessage(CodeField().FieldName(), code));
}

QString TVantoListCodeTable::CodeNotFoundMessage(const QString &fieldName, const QString &code)
{
  return fieldName + QStringLiteral(" (") + code + QObject::tr(") not found.");
}

int TVantoListCodeTable::IDOfCode(const QString &code)
{
  FindCodeOrFail(code);
  return GetID();
}

QString TVantoListCodeTable::CodeOfID(int id)
{
  FindIDOrFail(id);
  return GetCode();
}

void TVantoListCodeTable::AddCode(int id, const QString &code, const QString &description)
{
  Append();
  SetID(id);
  SetCode(code);
  SetDescription(description);
  Post();
}

void TVantoListCodeTable::DoEvent(TKivDataSetEvent event)
{
  // The copy is made before the base class handles BeforePost, so that handling already sees the
  // filled value: code "USD" with an empty description posts description "USD".
  if (event == TKivDataSetEvent::BeforePost && GetDescription().isEmpty() && !GetCode().isEmpty())
    SetDescription(GetCode());
  TVantoListTable::DoEvent(event);
}
