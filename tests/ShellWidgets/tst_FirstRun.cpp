// A person's first start of Vanto on a new machine, on a display: the program is put
// together as its main() does; the person configures the workstation against the private
// server "(local)", creates a personal login and a new database, and lands logged in with
// the security screens. A screenshot of the main window is left in the test artifacts.

#include "Data/VantoLocalServer.h"
#include "Data/VantoSettings.h"
#include "KivVCL/Widgets/KivWidgetUserInterface.h"
#include "Programs/VantoProgramParts.h"
#include "Security/VantoSecurity.h"
#include "Security/Widgets/ConfigureWorkstationFrm.h"
#include "Shell/Widgets/VantoMainFrm.h"
#include "Shell/Widgets/VantoSystemSetupFrm.h"
#include "tests/support/UserEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {

const QString Person = QStringLiteral("alice");
const QString PersonPassword = QStringLiteral("Alice's first password");

// Types Text into Edit key by key, as at the keyboard.
void Type(QLineEdit *edit, const QString &text)
{
  edit->setFocus();
  edit->clear();
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &release);
  }
}

// Answers the configuration dialog page by page, as the README tells a person to.
class FirstRunScript : public QObject
{
public:
  FirstRunScript()
  {
    connect(&fTimer, &QTimer::timeout, this, [this] { Step(); });
    fTimer.start(50);
    fWatch.start();
  }
  QStringList Messages;
  QStringList Pages;

private:
  void Step()
  {
    for (QWidget *window : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible()) {
        Messages << box->text();
        std::fprintf(stderr, "message: %s\n", qPrintable(box->text()));
        box->accept();
        return;
      }
    QWidget *modal = QApplication::activeModalWidget();
    auto *form = qobject_cast<TConfigureWorkstationForm *>(modal);
    // A question the script does not know, or a page that does not move on: give up, so
    // that the test ends and reports what it saw.
    if (modal && !form) {
      Messages << QStringLiteral("unexpected window: ") + modal->metaObject()->className() + QLatin1Char(' ') + modal->windowTitle();
      modal->close();
      return;
    }
    if (form && form->PageControl()->currentWidget() == fLastPage && fWatch.hasExpired(120000)) {
      Messages << QStringLiteral("stuck on page ") + fLastPage->objectName();
      ClickThroughEvents(form->CancelBtn());
      return;
    }
    if (!form || form->PageControl()->currentWidget() == fLastPage)
      return;
    fWatch.restart();
    QWidget *page = form->PageControl()->currentWidget();
    fLastPage = page;
    Pages << page->objectName();
    std::fprintf(stderr, "page: %s\n", qPrintable(page->objectName()));
    if (page == form->Tab_Server()) {
      Type(form->Servers()->lineEdit(), LocalServerName);
    } else if (page == form->Tab_Login()) {
      Type(form->LoginEdit(), VantoSettings::AuditorLogin());
      Type(form->PasswordEdit(), VantoSettings::AuditorPassword());
    } else if (page == form->Tab_CreateLogin()) {
      Type(form->UserEdit(), Person);
      Type(form->PwdEdit(), PersonPassword);
      Type(form->Pwd2Edit(), PersonPassword);
    } else {
      ClickThroughEvents(form->CreateDB());
      Type(form->NewDB(), QStringLiteral("firstdb"));
    }
    ClickThroughEvents(form->NextBtn());
  }

  QTimer fTimer;
  QElapsedTimer fWatch;
  QWidget *fLastPage = nullptr;
};

QStringList TreeTexts(QTreeWidget *tree)
{
  QStringList texts;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    texts << tree->topLevelItem(i)->text(0);
    for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
      texts << QStringLiteral("  ") + tree->topLevelItem(i)->child(j)->text(0);
  }
  return texts;
}

TEST(FirstRun, ConfiguringTheLocalServerWithANewLoginAndDatabaseShowsTheSecurityScreens)
{
  QTemporaryDir data(QDir::tempPath() + QStringLiteral("/vt-firstrun-XXXXXX"));
  QFile::setPermissions(data.path(), QFile::permissions(data.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  // A private server of the test's own, also when it runs as root.
  qputenv("VANTO_LOCAL_SERVER_DIR", QFile::encodeName(data.filePath(QStringLiteral("server"))));

  TKivWidgetUserInterface ui;
  SetKivUi(&ui);
  {
    TVantoProgramParts parts;
    TVantoSecurityManager &manager = parts.Manager();
    {
      FirstRunScript script;
      TVantoMainForm mainForm;
      mainForm.resize(1000, 700);
      mainForm.show();
      // Let the window come up and paint on the display.
      RunEventsUntil([] { return false; }, 1500);

      EXPECT_EQ(script.Messages, QStringList());
      EXPECT_EQ(script.Pages, QStringList({"Tab_Server", "Tab_Login", "Tab_CreateLogin", "Tab_Database"}));
      EXPECT_TRUE(manager.IsLoggedIn());
      EXPECT_EQ(manager.LastUser(), Person);
      EXPECT_EQ(manager.DatabaseName(), "firstdb");
      EXPECT_TRUE(TreeTexts(mainForm.ScreenView()).contains("  Manage Users")) << TreeTexts(mainForm.ScreenView()).join('|').toStdString();
      QStringList fileMenu;
      for (QAction *action : mainForm.FileMenu()->actions())
        fileMenu << action->text();
      EXPECT_TRUE(fileMenu.contains("System Setup...")) << fileMenu.join('|').toStdString();

      const QString artifacts = qEnvironmentVariable("VANTO_TEST_ARTIFACTS", QDir::currentPath());
      QDir().mkpath(artifacts);
      QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen") ? mainForm.grab() : mainForm.screen()->grabWindow(0);
      EXPECT_TRUE(shot.save(artifacts + QStringLiteral("/first-login.png")));
      manager.Logout();
    }
  }
  SetKivUi(nullptr);
  VantoLocalServer().Stop();
}

} // namespace
