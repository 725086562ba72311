/*
 * Builds a code combo box's items from a dataset, taking the texts of the named fields for each
 * record.
 */
#include "KivVCL/CoolComboTableFill.h"

#include "KivVCL/CoolComboColumns.h"
#include "KivVCL/KivDataSet.h"

TCoolComboFill CoolComboFillFromDataSet(const TKivDataSet &dataSet, const QString &listFields, int listFieldIndex)
{
  QList<int> fields;
  // Names are trimmed and empty pieces are skipped, so "Code; Name;" names two fields.
  for (const QString &name : listFields.split(u';', Qt::SkipEmptyParts))
    if (const TKivField *field = dataSet.FindField(name.trimmed()))
      fields << field->Index();
  Check(!fields.isEmpty(), QStringLiteral("KIV Internal Error: Invalid ListFields (%1).").arg(listFields));
  Check(listFieldIndex >= 0 && listFieldIndex < fields.size(),
        QStringLiteral("KIV Internal Error: Invalid ListFieldIndex (%1).").arg(listFieldIndex));

  TCoolComboFill fill;
  for (int row = 0; row < dataSet.RecordCount(); ++row) {
    QStringList columns;
    for (const int field : fields) {
      const QVariant value = dataSet.RecordValue(row, field);
      // A null value becomes an empty text rather than the variant's string form.
      columns << (value.isNull() ? QString() : value.toString());
    }
    fill.Items << columns.at(listFieldIndex);
    // Each value is the item text, then "=", then every chosen field joined by
    // CoolComboJoinColumns, e.g. USD="USD","US Dollar".
    fill.ItemValues << columns.at(listFieldIndex) + u'=' + CoolComboJoinColumns(columns);
  }
  // Only ItemValues is sorted, case-insensitively, so after this it no longer lines up row by row
  // with Items.
  fill.ItemValues.sort(Qt::CaseInsensitive);
  return fill;
}
