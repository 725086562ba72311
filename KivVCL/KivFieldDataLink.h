#pragma once

#include "KivVCL/KivDataLink.h"

#include <QString>
#include <QVariant>
#include <functional>

// Binds one editor to one field of a dataset: it hears when the value to show changed and
// writes the editor's value back, putting the dataset into edit mode first.
class TKivFieldDataLink : public TKivDataLink
{
public:
  const QString &FieldName() const { return fFieldName; }
  void SetFieldName(const QString &name);
  // The bound field, or nullptr while the dataset is closed or has no such field.
  TKivField *Field() const;
  // The value the editor should show.
  QVariant Value() const;
  // Writes Value into the field (editing the current record when not yet editing).
  void UpdateRecord(const QVariant &value);

  // The value to show changed (another record, a refresh, a change of the field).
  std::function<void(TKivFieldDataLink &)> OnDataChange;
  // The dataset entered or left edit or insert state.
  std::function<void(TKivFieldDataLink &)> OnEditingChange;

private:
  void ActiveChanged() override { DataChange(); }
  void DataSetChanged() override { DataChange(); }
  void DataSetScrolled() override { DataChange(); }
  void RecordChanged(TKivField *field) override;
  void EditingChanged() override;
  void DataChange();

  QString fFieldName;
};
