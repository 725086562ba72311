#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class IContactTable;

// One column of a contact table, bound by name once. Setters write only when the value
// changes, and put the row into edit state first.
class TGCMBoundField
{
public:
  TGCMBoundField() = default;
  // Fails with an internal error when the table lacks the column, unless Optional.
  TGCMBoundField(IContactTable &table, const QString &fieldName, bool optional = false);

  bool IsBound() const { return fIndex >= 0; }
  const QString &Name() const { return fName; }

  QString Text() const;
  QString OldText() const;
  bool Bool() const;
  int Int() const;                        // 0 when null
  std::optional<int> NullableInt() const; // nullopt when null
  std::optional<int> OldNullableInt() const;
  bool Changed() const;                   // text differs from the text when editing began

  void SetText(const QString &value) const;
  void SetBool(bool value) const;
  void SetInt(int value) const;
  void SetNullableInt(std::optional<int> value) const;

private:
  void Write(const QVariant &value) const;

  IContactTable *fTable = nullptr;
  QString fName;
  int fIndex = -1;
};
