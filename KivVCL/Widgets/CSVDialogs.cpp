#include "KivVCL/Widgets/CSVDialogs.h"

#include "KivVCL/CSVUtils.h"
#include "KivVCL/KivTempFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

void SetupCsvFileDialog(QFileDialog &dialog)
{
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setNameFilters(CsvFileFilter().split(QStringLiteral(";;")));
}

bool ChooseCsvFile(QString &fileName)
{
  QFileDialog dialog(QApplication::activeWindow());
  SetupCsvFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!fileName.isEmpty())
    dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  fileName = dialog.selectedFiles().first();
  return true;
}

void SaveWithDialog(const TKivCSVTable &table, bool withHeader)
{
  QFileDialog dialog(QApplication::activeWindow());
  SetupCsvFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    table.SaveToFile(dialog.selectedFiles().first(), withHeader);
}

void OpenInSpreadsheet(const TKivCSVTable &table, bool withHeader)
{
  const QString fileName = CreateTempFileName(QStringLiteral(".csv"));
  table.SaveToFile(fileName, withHeader);
  // The file is handed over as a URL, never through a shell command line.
  QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

QString GetClipboardWideText() { return QApplication::clipboard()->text(); }

bool ClipboardHasRowsOrColumns(QChar separator, bool hasHeaderRow)
{
  return TextHasRowsOrColumns(GetClipboardWideText(), separator, hasHeaderRow);
}

void LoadFromClipboard(TKivCSVTable &table, QChar separator, bool hasHeaderRow)
{
  table.LoadFromClipboardText(GetClipboardWideText(), separator, hasHeaderRow);
}
