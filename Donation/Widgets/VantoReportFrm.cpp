/*
 * Shows a finished report as two read-only grids in a vertical splitter, with header rows above
 * and data rows below, next to a column of buttons. ShowReport takes ownership of both datasets,
 * opens them and attaches them to their models before the window is shown. The export,
 * spreadsheet, print and PDF paths all read those same two datasets, so each of them needs
 * ShowReport to have run first; Check enforces this. Print renders the report as HTML into a
 * QTextDocument, and SavePdf reuses Print with a printer set to PDF output.
 */
#include "Donation/Widgets/VantoReportFrm.h"

#include "Donation/VantoReportData.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/CSVUtils.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivDataSetModel.h"
#include "KivVCL/KivError.h"
#include "KivVCL/Widgets/CSVDialogs.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds a grid that displays its model without editing and selects whole rows. Each row is the
// font height plus 6 pixels tall, so a 14-pixel font gives 20-pixel rows. The grid has no parent
// until the splitter takes it.
QTableView *ReadOnlyGrid(const QString &name, TKivDataSetModel *model)
{
  auto *grid = new QTableView;
  grid->setObjectName(name);
  grid->setModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->verticalHeader()->hide();
  return grid;
}

QPushButton *Button(const QString &name, const QString &text)
{
  auto *button = new QPushButton(text);
  button->setObjectName(name);
  return button;
}

} // namespace

// Both models are parented to the form, so Qt deletes them with it.
TVantoReportForm::TVantoReportForm()
    : fHeaderModel(new TKivDataSetModel(this)), fDataModel(new TKivDataSetModel(this)), fSplitter(new QSplitter(Qt::Vertical)),
      fHeaderGrid(ReadOnlyGrid(QStringLiteral("HeaderGrid"), fHeaderModel)),
      fDataGrid(ReadOnlyGrid(QStringLiteral("DataGrid"), fDataModel)), fCloseBtn(Button(QStringLiteral("CloseBtn"), tr("Close"))),
      fExportBtn(Button(QStringLiteral("ExportBtn"), tr("E&xport"))), fExcelBtn(Button(QStringLiteral("ExcelBtn"), tr("Excel"))),
      fPrintBtn(Button(QStringLiteral("PrintBtn"), tr("&Print..."))), fPdfBtn(Button(QStringLiteral("PdfBtn"), tr("PDF...")))
{
  setObjectName(QStringLiteral("VantoReportForm"));
  setWindowTitle(tr("Report"));
  resize(760, 520);
  // Each entry after Caption pairs with an object name given to a button below, so renaming a
  // button needs a matching change here.
  KivTranslatableProps = {QStringLiteral("Caption"),          QStringLiteral("CloseBtn.Caption"), QStringLiteral("ExportBtn.Caption"),
                          QStringLiteral("ExcelBtn.Caption"), QStringLiteral("PrintBtn.Caption"), QStringLiteral("PdfBtn.Caption")};
  SetTaskBarButton(true);

  fHeaderGrid->horizontalHeader()->setStretchLastSection(true);
  fSplitter->addWidget(fHeaderGrid);
  fSplitter->addWidget(fDataGrid);
  // Stretch factor 1 on the data grid makes it take the extra height on resize. The header grid
  // starts at 129 pixels and the data grid at 360.
  fSplitter->setStretchFactor(1, 1);
  fSplitter->setSizes({129, 360});

  auto *buttons = new QVBoxLayout;
  for (QPushButton *button : {fCloseBtn, fExportBtn, fExcelBtn, fPrintBtn, fPdfBtn})
    buttons->addWidget(button);
  buttons->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->addWidget(fSplitter, 1);
  layout->addLayout(buttons);

  connect(fCloseBtn, &QPushButton::clicked, this, &QWidget::close);
  KivConnect(fExportBtn, &QPushButton::clicked, this, &TVantoReportForm::ExportBtnClick);
  KivConnect(fExcelBtn, &QPushButton::clicked, this, &TVantoReportForm::ExcelBtnClick);
  KivConnect(fPrintBtn, &QPushButton::clicked, this, &TVantoReportForm::PrintBtnClick);
  KivConnect(fPdfBtn, &QPushButton::clicked, this, &TVantoReportForm::PdfBtnClick);
}

TVantoReportForm::~TVantoReportForm()
{
  // The models let go of the datasets before these are freed.
  fHeaderModel->SetDataSet(nullptr);
  fDataModel->SetDataSet(nullptr);
}

void TVantoReportForm::ShowReport(const QString &caption, std::unique_ptr<THeaderDataSet> header, std::unique_ptr<TKivDataSet> data)
{
  Check(header && data, QStringLiteral("Internal Error: TVantoReportForm.ShowReport DataSet.Owner must be the report form."));
  // The models are detached before the assignments below free any earlier datasets, so a model
  // never points at a deleted dataset.
  fHeaderModel->SetDataSet(nullptr);
  fDataModel->SetDataSet(nullptr);
  fHeader = std::move(header);
  fData = std::move(data);
  // Only closed datasets are opened; a dataset handed over already active is used as it is.
  if (!fHeader->Active())
    fHeader->Open();
  if (!fData->Active())
    fData->Open();
  fHeaderModel->SetDataSet(fHeader.get());
  fDataModel->SetDataSet(fData.get());
  fHeaderGrid->resizeColumnToContents(0);
  fDataGrid->resizeColumnsToContents();
  setWindowTitle(caption);
  show();
  // Because the form is the context object, the delayed call is dropped if the form is deleted
  // within the 100 ms.
  QTimer::singleShot(100, this, KivGuarded([this] {
                       raise();
                       activateWindow();
                     }));
}

// The Export and Excel buttons and ExportCsv all use these same lines.
QStringList TVantoReportForm::CsvLines() const
{
  Check(fHeader && fData, QStringLiteral("Internal Error: The report has no data."));
  return ReportCsvLines(*fHeader, *fData);
}

void TVantoReportForm::ExportCsv(const QString &fileName) const { SaveCsvStrings(CsvLines(), fileName); }

void TVantoReportForm::Print(QPrinter &printer) const
{
  Check(fHeader && fData, QStringLiteral("Internal Error: The report has no data."));
  QTextDocument document;
  // The window title, which is the caption given to ShowReport, becomes the printed heading. It is
  // also the PDF document name and the default PDF file name.
  document.setHtml(ReportHtml(windowTitle(), *fHeader, *fData));
  document.print(&printer);
}

void TVantoReportForm::SavePdf(const QString &fileName) const
{
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fileName);
  printer.setDocName(windowTitle());
  Print(printer);
}

void TVantoReportForm::ExportBtnClick() { SaveCsvLinesWithDialog(CsvLines()); }

void TVantoReportForm::ExcelBtnClick() { OpenCsvLinesInSpreadsheet(CsvLines()); }

void TVantoReportForm::PrintBtnClick()
{
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted)
    Print(printer);
}

void TVantoReportForm::PdfBtnClick()
{
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setNameFilters({tr("PDF files (*.pdf)"), tr("All files (*)")});
  dialog.selectFile(windowTitle() + QStringLiteral(".pdf"));
  // Both a confirmed dialog and a non-empty selection are required, because first() on an empty
  // list is not allowed.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    SavePdf(dialog.selectedFiles().first());
}

KIV_TRANSLATABLE_FORM(TVantoReportForm, [] { return new TVantoReportForm; })
