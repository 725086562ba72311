/*
 * Builds the printable and exported forms of a report from two datasets: header rows of name and
 * description, and the data rows. THeaderDataSet is filled through AddRow. ReportCsvLines and
 * ReportHtml then turn both datasets into comma-separated lines or an HTML page, writing the
 * header rows without captions and the data under a row of captions. In HTML only the visible
 * fields of each dataset are output.
 */
#include "Donation/VantoReportData.h"

#include "KivVCL/CSVUtils.h"
#include "KivVCL/KivField.h"

THeaderDataSet::THeaderDataSet()
{
  AddFieldDef(QStringLiteral("Name"), ftWideString);
  AddFieldDef(QStringLiteral("Description"), ftWideString);
}

void THeaderDataSet::AddRow(const QString &name, const QString &description)
{
  // Opening here lets the first AddRow work on a new dataset; later calls append to the open one.
  if (!Active())
    Open();
  Append();
  FieldByName(QStringLiteral("Name")).SetValue(name);
  FieldByName(QStringLiteral("Description")).SetValue(description);
  Post();
}

QString ReportSeparatorLine() { return QString(70, QLatin1Char('-')); }

QStringList ReportCsvLines(TKivDataSet &header, TKivDataSet &data)
{
  QStringList lines;
  // The last argument chooses whether a captions line is written: off for the header rows, on for
  // the data.
  DataSetToCsvStrings(&header, &lines, false);
  QStringList dataLines;
  DataSetToCsvStrings(&data, &dataLines, true);
  // The separator line sits between the header lines and the data's captions and rows.
  lines << ReportSeparatorLine() << dataLines;
  return lines;
}

namespace {

QList<int> VisibleFields(const TKivDataSet &dataSet)
{
  QList<int> fields;
  for (int i = 0; i < dataSet.FieldCount(); ++i)
    if (dataSet.Field(i).Visible())
      fields << i;
  return fields;
}

// The rows of DataSet as table rows; with Captions a row of column captions first.
void AppendTableRows(QString &html, const TKivDataSet &dataSet, bool captions)
{
  // Hidden fields are skipped in both the captions row and the data rows, so each column keeps its
  // caption.
  const QList<int> fields = VisibleFields(dataSet);
  if (captions) {
    html += QStringLiteral("<tr>");
    for (int field : fields)
      html += QStringLiteral("<th align=\"left\">") + dataSet.Field(field).DisplayLabel().toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
  }
  for (int row = 0; row < dataSet.RecordCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int field : fields) {
      const QVariant value = dataSet.RecordValue(row, field);
      // BCD and integer fields are right-aligned so that numbers line up; every other type stays
      // left-aligned.
      const bool number = dataSet.Field(field).DataType() == ftBCD || dataSet.Field(field).DataType() == ftInteger;
      // Every text is HTML-escaped, so a name containing < or & shows literally instead of
      // becoming markup.
      html += (number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + TKivField::DisplayText(value).toHtmlEscaped()
              + QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>\n");
  }
}

} // namespace

QString ReportHtml(const QString &title, TKivDataSet &header, TKivDataSet &data)
{
  // The title is escaped in both places, since it appears in the page title and in the heading.
  QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped()
                 + QStringLiteral("</title></head><body>\n<h2>") + title.toHtmlEscaped() + QStringLiteral("</h2>\n");
  html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">\n");
  AppendTableRows(html, header, false);
  // The header table has no border; the data table is bordered and takes the full page width, with
  // a rule between the two.
  html += QStringLiteral("</table>\n<hr>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n");
  AppendTableRows(html, data, true);
  html += QStringLiteral("</table>\n</body></html>\n");
  return html;
}
