#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class TKivCSVTable;

// The parts of the CSV utilities that need the user's desktop: file dialogs, the
// clipboard and the spreadsheet program.

// Default suffix "csv" and the CSV filters.
void SetupCsvFileDialog(QFileDialog &dialog);
// Asks for a CSV file to open; true and the chosen name when the user confirms.
bool ChooseCsvFile(QString &fileName);
// Asks for a file name (confirming an overwrite) and saves the table there.
void SaveWithDialog(const TKivCSVTable &table, bool withHeader);
// Saves the table to a new temporary ".csv" file and lets the desktop open it.
void OpenInSpreadsheet(const TKivCSVTable &table, bool withHeader);
// The same two for CSV lines already made (a report's header rows and data).
void SaveCsvLinesWithDialog(const QStringList &lines);
void OpenCsvLinesInSpreadsheet(const QStringList &lines);

// The clipboard's text.
QString GetClipboardWideText();
bool ClipboardHasRowsOrColumns(QChar separator, bool hasHeaderRow);
void LoadFromClipboard(TKivCSVTable &table, QChar separator, bool hasHeaderRow);
