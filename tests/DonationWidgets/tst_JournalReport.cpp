/*
 * Posts an approved batch through the module and checks the journal report window that opens. The
 * checks cover its header rows, the data grid, a CSV export, and a PDF that is read back with the
 * poppler tools and rendered to PNG in an artifacts folder. The test then closes the window,
 * confirms the batch, and reopens the report to check the posted status and the journal post code.
 * A second test checks that a report that fails to build leaves no window on the task bar.
 */
#include "Donation/VantoBatchOperations.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoReportData.h"
#include "Donation/Widgets/VantoJournalReport.h"
#include "Donation/Widgets/VantoReportFrm.h"
#include "KivVCL/KivField.h"
#include "tests/Donation/PostingFixture.h"
#include "tests/support/TestSecurityManager.h"
#include "tests/support/UserEvents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using JournalReport = PostingDatabase;

// Each header record becomes "caption=value" from its first two fields, formatted with the same
// display text the grid uses.
QStringList HeaderRows(TVantoReportForm &form)
{
  QStringList rows;
  THeaderDataSet &header = *form.HeaderDataSet();
  for (int row = 0; row < header.RecordCount(); ++row)
    rows << TKivField::DisplayText(header.RecordValue(row, 0)) + u'=' + TKivField::DisplayText(header.RecordValue(row, 1));
  return rows;
}

// The folder sits beside the test executable. mkpath also succeeds when the folder already exists.
QString Artifacts()
{
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
  QDir().mkpath(folder);
  return folder;
}

// The output of a poppler tool (pdftotext, pdftoppm) run on a file.
QString RunTool(const QString &program, const QStringList &arguments)
{
  QProcess process;
  process.start(program, arguments);
  // A tool that hangs or fails records a test failure with its stderr, but its stdout is still
  // returned.
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << QString::fromUtf8(process.readAllStandardError()).toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(JournalReport, PostedBatchShowsHeaderRowsAndExportsCsvAndPdf)
{
  // Posting needs a session that allows this screen.
  const TestSecurityManager session({"Donation.4.PostBatch"});
  TVantoDonationModule module;
  module.Connect(&connection);
  const int id = ApprovedBatch(4001, {{Smith, Jones, "100.00"}});
  QPointer<TVantoReportForm> form = PostBatchAndShowJournal(module, id);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Journal Report");
  const QStringList rows = HeaderRows(*form);
  ASSERT_EQ(rows.size(), 13);
  EXPECT_EQ(rows.mid(0, 4), QStringList({"Report Title=Journal Report", QStringLiteral("Batch ID=%1").arg(id), "Batch Description=Test",
                                         "Batch Status=Unconfirmed Post"}));
  const QStringList names{"Batch Status - Last Update=",
                          "Creation Date=",
                          "Transaction Date=",
                          "Fiscal Period=",
                          "Correction=False",
                          "Amount=100.00",
                          "Creator=",
                          "Editor=",
                          "Approver="};
  // These rows carry dates, periods and user names that change from run to run, so only the
  // caption and fixed values are compared.
  for (int i = 0; i < names.size(); ++i)
    EXPECT_TRUE(rows[4 + i].startsWith(names[i])) << rows[4 + i].toStdString();
  EXPECT_EQ(form->DataGrid()->model()->rowCount(), 5);
  EXPECT_EQ(form->DataGrid()->model()->index(1, 0).data().toString(), "DON: Smith to Jones");

  // Export: the header rows, a line of 70 dashes, the captions and the data rows.
  const QString csv = Artifacts() + QStringLiteral("/journal-report.csv");
  form->ExportCsv(csv);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 13 + 1 + 1 + 5 + 1);
  EXPECT_EQ(lines[0], "\"Report Title\",\"Journal Report\"");
  EXPECT_EQ(lines[3], "\"Batch Status\",\"Unconfirmed Post\"");
  EXPECT_EQ(lines[13], QString(70, u'-'));
  EXPECT_EQ(lines[14], "\"Description\",\"RcCode\",\"CoaCode\",\"Debit\",\"Credit\"");
  EXPECT_EQ(lines[15], "\"DN Clearing\",\"CR\",\"CC\",\"100.0000\",\"0.0000\"");
  EXPECT_EQ(lines[17], "\"DON ASMT: STD 12.50%\",\"R1\",\"AC\",\"12.5000\",\"0.0000\"");
  EXPECT_EQ(lines[20], "");

  // PDF, read back as text and rendered to PNG for the artifacts.
  const QString pdf = Artifacts() + QStringLiteral("/journal-report.pdf");
  form->SavePdf(pdf);
  const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char *expected : {"Journal Report", "Batch Status - Last Update", "DON: Smith to Jones", "DN Assessment Distribution", "12.5000"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
  // Removing the old image first means the exists check can only pass if this run wrote the image.
  QFile::remove(Artifacts() + QStringLiteral("/journal-report-1.png"));
  // Renders only page 1 at 60 dpi. pdftoppm adds "-1" to the output prefix, which gives the file
  // name checked below.
  RunTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
           QStringLiteral("-l"), QStringLiteral("1"), pdf, Artifacts() + QStringLiteral("/journal-report")});
  EXPECT_TRUE(QFile::exists(Artifacts() + QStringLiteral("/journal-report-1.png")));

  // Close frees the window.
  ClickThroughEvents(form->CloseBtn());
  // Runs the pending deleteLater so that the QPointer is cleared if Close freed the form.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form);

  // Once confirmed, the header names the journal post code.
  VantoBatches::ConfirmBatch(connection, id, "GJ-7");
  QPointer<TVantoReportForm> again = ShowJournalReport(connection, id);
  EXPECT_EQ(HeaderRows(*again).last(), "Journal Post Code=GJ-7");
  EXPECT_EQ(HeaderRows(*again)[3], "Batch Status=Posted");
  // This window is never closed through its button, so it is deleted here.
  delete again;
  module.Disconnect();
}

TEST_F(JournalReport, AFailingReportLeavesNoWindow)
{
  // Counts the forms open on the task bar before the call, so any window left behind by the
  // failure shows up as a difference.
  const int before = int(TKivFormLX::TaskBarForms().size());
  // The fixture never creates a batch with this ID, so building the report throws.
  EXPECT_THROW(ShowJournalReport(connection, 999999), EKivError);
  EXPECT_EQ(int(TKivFormLX::TaskBarForms().size()), before);
}

} // namespace
