#pragma once

#include "KivVCL/KivFieldDataLink.h"

#include <QLineEdit>

// An edit box bound to one field of a dataset: it shows the current record's value and,
// when the user leaves it or presses Enter after typing, writes the text back (editing the
// record); text the field cannot take is refused with its message and the value shown again.
class TKivDBEdit : public QLineEdit
{
  Q_OBJECT

public:
  explicit TKivDBEdit(QWidget *parent = nullptr);

  void Bind(TKivDataSet *dataSet, const QString &fieldName);
  // Writes the typed text into the field when it differs from what is shown.
  void UpdateRecord();

private:
  void ShowValue();

  TKivFieldDataLink fLink;
};
