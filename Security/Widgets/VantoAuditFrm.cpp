/*
 * A dialog lists the audit log read through a connection. Its buttons export the log as CSV, open
 * it in the program the desktop assigns to CSV files, delete it, or remove the auditor tool file
 * and log out. The list is loaded once, only when a connection is given. Export and viewing both
 * write the rows currently displayed, not a fresh read.
 */
#include "Security/Widgets/VantoAuditFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/CSVUtils.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivTempFiles.h"
#include "KivVCL/Widgets/CSVDialogs.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "KivVCL/Widgets/KivScreenCentre.h"
#include "Security/VantoAuditLog.h"
#include "Shell/VantoSecurityManager.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPushButton *NamedButton(const char *name, const QString &caption)
{
  auto *button = new QPushButton(caption);
  // The object name is the prefix used by the translatable property names below.
  button->setObjectName(QLatin1String(name));
  return button;
}

} // namespace

TVantoAuditForm::TVantoAuditForm(TVantoConnection *connection, QString auditorToolPath, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fConnection(connection), fAuditorToolPath(std::move(auditorToolPath)),
      fLogListView(new QTreeWidget), fUninstallBtn(NamedButton("UninstallBtn", tr("Uninstall Auditor Accessibility..."))),
      fExportBtn(NamedButton("ExportBtn", tr("Export Log..."))), fViewInExcelBtn(NamedButton("ViewInExcelBtn", tr("View Log in Excel"))),
      fDeleteLogBtn(NamedButton("DeleteLogBtn", tr("Delete Auditor Log...")))
{
  setObjectName(QStringLiteral("VantoAuditForm"));
  setWindowTitle(tr("Vanto Audit Form"));
  resize(750, 550);
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("UninstallBtn.Caption"), QStringLiteral("ExportBtn.Caption"),
                          QStringLiteral("ViewInExcelBtn.Caption"), QStringLiteral("DeleteLogBtn.Caption")};
  // One translatable caption per log column, named by index, so the number of titles decides how
  // many entries are added.
  const QStringList titles = AuditLogColumnTitles();
  for (int col = 0; col < titles.size(); ++col)
    KivTranslatableProps << QStringLiteral("LogListView.Columns[%1].Caption").arg(col);
  fViewInExcelBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  fLogListView->setObjectName(QStringLiteral("LogListView"));
  fLogListView->setHeaderLabels(titles);
  fLogListView->setRootIsDecorated(false);
  fLogListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  fLogListView->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto *top = new QHBoxLayout;
  for (QPushButton *button : {fUninstallBtn, fExportBtn, fViewInExcelBtn, fDeleteLogBtn})
    top->addWidget(button);
  top->addStretch(1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(fLogListView, 1);

  KivConnect(fUninstallBtn, &QPushButton::clicked, this, &TVantoAuditForm::UninstallClick);
  KivConnect(fExportBtn, &QPushButton::clicked, this, &TVantoAuditForm::ExportLogClick);
  KivConnect(fViewInExcelBtn, &QPushButton::clicked, this, &TVantoAuditForm::ViewInExcelClick);
  KivConnect(fDeleteLogBtn, &QPushButton::clicked, this, &TVantoAuditForm::DeleteLogClick);
  if (fConnection)
    LoadList();
}

void TVantoAuditForm::LoadList()
{
  // The whole log is read before the view is touched, so a read that throws leaves the old rows in
  // place.
  const QList<QStringList> lines = LoadAuditLog(*fConnection);
  fLogListView->setUpdatesEnabled(false);
  fLogListView->clear();
  QList<QTreeWidgetItem *> items;
  for (const QStringList &line : lines)
    items << new QTreeWidgetItem(line);
  fLogListView->addTopLevelItems(items);
  // Every column but the last is sized to its content; the last one takes the remaining width.
  for (int col = 0; col < fLogListView->columnCount() - 1; ++col)
    fLogListView->resizeColumnToContents(col);
  fLogListView->setUpdatesEnabled(true);
}

// Reads the cells back from the view, so the CSV holds exactly what is displayed, in display
// order.
QStringList TVantoAuditForm::CsvLines() const
{
  QList<QStringList> lines;
  for (int row = 0; row < fLogListView->topLevelItemCount(); ++row) {
    QStringList line;
    for (int col = 0; col < fLogListView->columnCount(); ++col)
      line << fLogListView->topLevelItem(row)->text(col);
    lines << line;
  }
  return AuditLogCsvLines(lines);
}

void TVantoAuditForm::ExportLogTo(const QString &fileName) { SaveCsvStrings(CsvLines(), fileName); }

void TVantoAuditForm::ExportLogClick()
{
  QFileDialog dialog(this);
  SetupCsvFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Nothing is written when the dialog is cancelled or returns no file.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    ExportLogTo(dialog.selectedFiles().first());
}

void TVantoAuditForm::ViewInExcelClick()
{
  // The .csv extension is what the desktop uses to choose the program that opens the file.
  const QString fileName = CreateTempFileName(QStringLiteral(".csv"));
  ExportLogTo(fileName);
  // The file is handed over as a URL, never through a shell command line.
  QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

void TVantoAuditForm::DeleteLogClick()
{
  if (KivPrompter().Question(this, tr("Are you sure you want to delete the auditor log?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
      != QMessageBox::Yes)
    return;
  // The list is cleared only after DeleteAuditLog returns, so if it throws, the rows stay shown.
  DeleteAuditLog(*fConnection);
  fLogListView->clear();
}

void TVantoAuditForm::UninstallClick()
{
  if (KivPrompter().Question(this, tr("Are you sure you want to uninstall auditor accessibility?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
      != QMessageBox::Yes)
    return;
  // The tool file is deleted first; if that fails, the steps after it do not run, so the dialog
  // stays open and the session stays logged in.
  DeleteFileOrFail(fAuditorToolPath);
  // The dialog ends with the OK result before the logout, which happens only when a security
  // manager exists.
  SetModalResult(mrOk);
  close();
  if (SecurityManager())
    SecurityManager()->Logout();
}

void ShowAuditLog(TVantoConnection &connection, const QString &auditorToolPath)
{
  // The form lives on the stack and is destroyed when ShowModal returns.
  TVantoAuditForm form(&connection, auditorToolPath);
  CentreOnScreen(form);
  form.ShowModal();
}

// The registered factory builds the dialog with no connection and no tool path, so it shows an
// empty list.
KIV_TRANSLATABLE_FORM(TVantoAuditForm, [] { return new TVantoAuditForm(nullptr, QString()); })
