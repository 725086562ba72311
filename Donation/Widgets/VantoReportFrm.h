#pragma once

#include "KivVCL/Widgets/KivFormsLX.h"

#include <memory>

class QPrinter;
class QPushButton;
class QSplitter;
class QTableView;
class TKivDataSet;
class TKivDataSetModel;
class THeaderDataSet;

// The window of every batch report: a read-only grid of header rows over a read-only grid
// of data, with Close, Export (CSV), Excel, Print and PDF. A top-level window with a
// task-bar button of its own that frees itself when closed. It owns both datasets.
class TVantoReportForm : public TKivFormLX
{
  Q_OBJECT

public:
  TVantoReportForm();
  ~TVantoReportForm() override;

  // Takes the datasets, opens them (every row is read), shows them under Caption and brings
  // the window to the front shortly after it shows.
  void ShowReport(const QString &caption, std::unique_ptr<THeaderDataSet> header, std::unique_ptr<TKivDataSet> data);

  THeaderDataSet *HeaderDataSet() const { return fHeader.get(); }
  TKivDataSet *DataSet() const { return fData.get(); }
  QTableView *HeaderGrid() const { return fHeaderGrid; }
  QTableView *DataGrid() const { return fDataGrid; }
  QPushButton *CloseBtn() const { return fCloseBtn; }

  // The lines Export writes.
  QStringList CsvLines() const;
  void ExportCsv(const QString &fileName) const;
  void SavePdf(const QString &fileName) const;
  void Print(QPrinter &printer) const;

protected:
  TCloseAction DefaultCloseAction() const override { return caFree; }

private:
  void ExportBtnClick();
  void ExcelBtnClick();
  void PrintBtnClick();
  void PdfBtnClick();

  std::unique_ptr<THeaderDataSet> fHeader;
  std::unique_ptr<TKivDataSet> fData;
  TKivDataSetModel *fHeaderModel, *fDataModel;
  QSplitter *fSplitter;
  QTableView *fHeaderGrid, *fDataGrid;
  QPushButton *fCloseBtn, *fExportBtn, *fExcelBtn, *fPrintBtn, *fPdfBtn;
};
