/*
 * Connects CSV tables and lines to the desktop. File dialogs load or save them, a temporary file
 * is handed to the desktop's handler for opening in a spreadsheet, and the clipboard's text is
 * read for pasting rows. Saving goes through ChooseCsvSaveFile and opening goes through
 * OpenTempCsv, each paired with a call that writes the file.
 */
#include "KivVCL/Widgets/CSVDialogs.h"

#include "KivVCL/CSVUtils.h"
#include "KivVCL/KivTempFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>
#include <functional>

void SetupCsvFileDialog(QFileDialog &dialog)
{
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  // CsvFileFilter holds several filters joined by ";;", which the dialog takes as a list.
  dialog.setNameFilters(CsvFileFilter().split(QStringLiteral(";;")));
}

bool ChooseCsvFile(QString &fileName)
{
  QFileDialog dialog(QApplication::activeWindow());
  SetupCsvFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // A given name preselects that file, and the dialog accepts only an existing one.
  if (!fileName.isEmpty())
    dialog.selectFile(fileName);
  // Cancelling, or an empty selection, leaves fileName unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  fileName = dialog.selectedFiles().first();
  return true;
}

namespace {

// Asks for a CSV file to save to (confirming an overwrite); true and the name when confirmed.
bool ChooseCsvSaveFile(QString &fileName)
{
  QFileDialog dialog(QApplication::activeWindow());
  SetupCsvFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  fileName = dialog.selectedFiles().first();
  return true;
}

// Writes a new temporary ".csv" file with Save and lets the desktop open it.
void OpenTempCsv(const std::function<void(const QString &)> &save)
{
  const QString fileName = CreateTempFileName(QStringLiteral(".csv"));
  // The file is written completely before the desktop is asked to open it.
  save(fileName);
  // The file is handed over as a URL, never through a shell command line.
  QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

} // namespace

void SaveWithDialog(const TKivCSVTable &table, bool withHeader)
{
  QString fileName;
  // Nothing is written when the dialog is cancelled.
  if (ChooseCsvSaveFile(fileName))
    table.SaveToFile(fileName, withHeader);
}

void OpenInSpreadsheet(const TKivCSVTable &table, bool withHeader)
{
  OpenTempCsv([&](const QString &fileName) { table.SaveToFile(fileName, withHeader); });
}

void SaveCsvLinesWithDialog(const QStringList &lines)
{
  QString fileName;
  if (ChooseCsvSaveFile(fileName))
    SaveCsvStrings(lines, fileName);
}

void OpenCsvLinesInSpreadsheet(const QStringList &lines)
{
  OpenTempCsv([&](const QString &fileName) { SaveCsvStrings(lines, fileName); });
}

// Plain text only; an empty string when the clipboard holds no text.
QString GetClipboardWideText() { return QApplication::clipboard()->text(); }

bool ClipboardHasRowsOrColumns(QChar separator, bool hasHeaderRow)
{
  return TextHasRowsOrColumns(GetClipboardWideText(), separator, hasHeaderRow);
}

void LoadFromClipboard(TKivCSVTable &table, QChar separator, bool hasHeaderRow)
{
  table.LoadFromClipboardText(GetClipboardWideText(), separator, hasHeaderRow);
}
