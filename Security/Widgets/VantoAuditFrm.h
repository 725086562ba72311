#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QPushButton;
class QTreeWidget;
class TVantoConnection;

// "Vanto Audit Form": the log of the database, deciphered, with every entry whose
// checksums no longer fit marked as tampered with and every identifier whose row is gone
// listed as missing; its export, its deletion and the removal of the auditor tool file.
class TVantoAuditForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // Without a connection the list stays empty (the build renders it so). The tool file is
  // the one Uninstall removes.
  TVantoAuditForm(TVantoConnection *connection, QString auditorToolPath, QWidget *parent = nullptr);

  QTreeWidget *LogListView() const { return fLogListView; }
  QPushButton *UninstallBtn() const { return fUninstallBtn; }
  QPushButton *ExportBtn() const { return fExportBtn; }
  QPushButton *ViewInExcelBtn() const { return fViewInExcelBtn; }
  QPushButton *DeleteLogBtn() const { return fDeleteLogBtn; }

  void LoadList();
  // Writes the list with its column titles as comma-separated text.
  void ExportLogTo(const QString &fileName);
  void ExportLogClick();
  void ViewInExcelClick();
  void DeleteLogClick();
  void UninstallClick();

private:
  QStringList CsvLines() const;

  TVantoConnection *fConnection;
  QString fAuditorToolPath;
  QTreeWidget *fLogListView;
  QPushButton *fUninstallBtn, *fExportBtn, *fViewInExcelBtn, *fDeleteLogBtn;
};

// Shows the audit form on Connection modally; Uninstall logs the session out.
void ShowAuditLog(TVantoConnection &connection, const QString &auditorToolPath);
