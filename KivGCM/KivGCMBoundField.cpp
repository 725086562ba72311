/*
 * Reads and writes one column of the contact table through the index found once in the
 * constructor. Every getter and setter goes through IContactTable with that index. Each setter
 * first compares with the current value and calls Write only on a difference, and Write puts the
 * row into edit state before setting, so an unchanged value never starts an edit.
 */
#include "KivGCM/KivGCMBoundField.h"

#include "KivGCM/IContactTable.h"
#include "KivVCL/KivError.h"

TGCMBoundField::TGCMBoundField(IContactTable &table, const QString &fieldName, bool optional)
    : fTable(&table), fName(fieldName), fIndex(table.FieldIndex(fieldName))
{
  // With optional true, a missing column leaves fIndex at -1 without an error, and IsBound reports
  // that.
  Check(optional || fIndex >= 0, QStringLiteral("Internal Error: Field %1 not found.").arg(fieldName));
}

QString TGCMBoundField::Text() const { return fTable->Value(fIndex).toString(); }
QString TGCMBoundField::OldText() const { return fTable->OldValue(fIndex).toString(); }
bool TGCMBoundField::Bool() const { return fTable->Value(fIndex).toBool(); }
int TGCMBoundField::Int() const { return fTable->Value(fIndex).toInt(); }

std::optional<int> TGCMBoundField::NullableInt() const
{
  const QVariant value = fTable->Value(fIndex);
  return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

std::optional<int> TGCMBoundField::OldNullableInt() const
{
  const QVariant value = fTable->OldValue(fIndex);
  return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

bool TGCMBoundField::Changed() const
{
  // For texts, null and empty are the same.
  return fTable->Value(fIndex).toString() != fTable->OldValue(fIndex).toString();
}

void TGCMBoundField::Write(const QVariant &value) const
{
  fTable->Edit();
  fTable->SetValue(fIndex, value);
}

void TGCMBoundField::SetText(const QString &value) const
{
  const QVariant current = fTable->Value(fIndex);
  // A null cell is always written, so SetText("") on a null cell stores an empty text even though
  // null and "" read back as the same text.
  if (current.isNull() || current.toString() != value)
    Write(value);
}

void TGCMBoundField::SetBool(bool value) const
{
  const QVariant current = fTable->Value(fIndex);
  if (current.isNull() || current.toBool() != value)
    Write(value);
}

void TGCMBoundField::SetInt(int value) const
{
  const QVariant current = fTable->Value(fIndex);
  if (current.isNull() || current.toInt() != value)
    Write(value);
}

void TGCMBoundField::SetNullableInt(std::optional<int> value) const
{
  // Compares optionals directly: nullopt against a null cell writes nothing, 5 against 5 writes
  // nothing, and 0 against a null cell writes 0.
  if (NullableInt() != value)
    Write(value ? QVariant(*value) : QVariant());
}
