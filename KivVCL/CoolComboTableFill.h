#pragma once

#include <QString>
#include <QStringList>

class TKivDataSet;

// The items of a code combo box filled from a dataset.
struct TCoolComboFill {
  QStringList Items;       // per row, the text of the field at the list field index
  QStringList ItemValues;  // per row, "item=column texts" (quoted, comma-joined), sorted
};

// Reads every row of DataSet, in order, for the fields named in ListFields (separated by
// ";"; names that are no field are skipped). Fails when no field is found or
// ListFieldIndex is outside the found fields.
TCoolComboFill CoolComboFillFromDataSet(const TKivDataSet &dataSet, const QString &listFields, int listFieldIndex);
