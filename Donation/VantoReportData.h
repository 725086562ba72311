#pragma once

#include "KivVCL/KivVarArrayDataSet.h"

#include <QStringList>

// The header rows of a report: two text columns, "Name" and "Description", in memory.
class THeaderDataSet : public TKivVarArrayDataSet
{
public:
  THeaderDataSet();
  // Appends a row (opening the dataset first when it is closed).
  void AddRow(const QString &name, const QString &description);
};

// The line between a report's header rows and its data rows in exported text.
QString ReportSeparatorLine();

// A report as comma-separated lines: the header rows, the separator line, the captions of
// the data's visible columns and its rows.
QStringList ReportCsvLines(TKivDataSet &header, TKivDataSet &data);

// A report as an HTML page for printing: the title, the header rows and the data as tables.
QString ReportHtml(const QString &title, TKivDataSet &header, TKivDataSet &data);
