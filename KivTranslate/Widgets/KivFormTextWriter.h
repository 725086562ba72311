#pragma once

#include <QString>
#include <QStringList>

class QWidget;

struct TKivFormText
{
  QString ResourceName;
  QString Text;
  // Entries dropped from the form's translatable properties, and why.
  QStringList Warnings;
};

// The form text of a live translatable form or frame: its named objects that hold a
// translatable value or lead to one, nested as they stand, each with the values its entries
// name, and the form's lists of translatable properties and inline frame classes. With an Ancestor (an instance of the
// nearest translatable base class) the form is written as inherited and values equal to
// the ancestor's are left out. The text is parsed back and must render identically.
TKivFormText RenderFormText(QWidget *form, QWidget *ancestor = nullptr);
