/*
 * Typed access to the RC, COA and ValidRcCoa tables. Each constructor extends the inherited field
 * spellings with its own columns. IsValidRcCoa reads the enforcement setting on each call and,
 * only when it is on, looks up the pair.
 */
#include "Accounting/VantoTable_RcCoa.h"

#include "Data/VantoConnection.h"

TVantoRcTable::TVantoRcTable() : TVantoListCodeTable(tiRc)
{
  // RCs add one flag column, IsGeneral.
  SetFieldSpellings(FieldSpellings() + QStringList{QStringLiteral("IsGeneral")});
}

bool TVantoRcTable::GetIsGeneral() const { return FieldByName(QStringLiteral("IsGeneral")).AsBoolean(); }

void TVantoRcTable::SetIsGeneral(bool value) { FieldByName(QStringLiteral("IsGeneral")).SetValue(value); }

TVantoCoaTable::TVantoCoaTable() : TVantoListCodeTable(tiCoa)
{
  // COAs add three flag columns.
  SetFieldSpellings(FieldSpellings()
                    + QStringList{QStringLiteral("IsGeneral"), QStringLiteral("IsDonation"), QStringLiteral("IsAssessable")});
}

bool TVantoCoaTable::GetIsGeneral() const { return FieldByName(QStringLiteral("IsGeneral")).AsBoolean(); }

void TVantoCoaTable::SetIsGeneral(bool value) { FieldByName(QStringLiteral("IsGeneral")).SetValue(value); }

bool TVantoCoaTable::GetIsDonation() const { return FieldByName(QStringLiteral("IsDonation")).AsBoolean(); }

void TVantoCoaTable::SetIsDonation(bool value) { FieldByName(QStringLiteral("IsDonation")).SetValue(value); }

bool TVantoCoaTable::GetIsAssessable() const { return FieldByName(QStringLiteral("IsAssessable")).AsBoolean(); }

void TVantoCoaTable::SetIsAssessable(bool value) { FieldByName(QStringLiteral("IsAssessable")).SetValue(value); }

TVantoValidRcCoaTable::TVantoValidRcCoaTable() : TVantoTable(tiValidRcCoa)
{
  // A row of this table pairs one COA code with one RC code.
  SetFieldSpellings(FieldSpellings() + QStringList{QStringLiteral("CoaCode"), QStringLiteral("RcCode")});
}

void TVantoValidRcCoaTable::SetCoaCode(const QString &code) { FieldByName(QStringLiteral("CoaCode")).SetValue(code); }

void TVantoValidRcCoaTable::SetRcCode(const QString &code) { FieldByName(QStringLiteral("RcCode")).SetValue(code); }

bool TVantoValidRcCoaTable::IsValidRcCoa(const QString &rc, const QString &coa)
{
  // When enforcement is off, every pair is valid without a search.
  if (!VantoConnection()->GetBoolProp(vpEnforceValidRcCoa))
    return true;
  // Both codes are matched without regard to case, so ("r1", "c1") finds a stored R1 and C1.
  return Locate(QStringLiteral("RcCode;CoaCode"), QVariantList{rc, coa}, loCaseInsensitive);
}
