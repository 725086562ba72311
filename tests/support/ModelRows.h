#pragma once

#include <QAbstractItemModel>
#include <QStringList>

// The display texts of a model's rows, each row's cells joined by "|".
inline QStringList ModelRows(const QAbstractItemModel &model)
{
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
      cells << model.data(model.index(row, column)).toString();
    rows << cells.join('|');
  }
  return rows;
}
