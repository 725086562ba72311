// Start-up cost of the program's language: the start-up check and the main window's
// creation, without a language file and with a German one beside the program; and the
// parse and render of every form text the program carries.
//   bench_language_start [ROUNDS]

#include "Data/VantoSettings.h"
#include "KivTranslate/KivActiveResources.h"
#include "KivTranslate/KivCheckResourceVersion.h"
#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivLanguageFiles.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivTranslationResources.h"
#include "Programs/VantoProgramModules.h"
#include "Security/VantoSecurity.h"
#include "Shell/Widgets/VantoMainFrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Sets an offscreen platform and a German LANG before the application exists, registers the
// program modules and a security manager, and links the built program into a temporary folder.
// StartMilliseconds averages, per round, the resource version check plus creating and polishing
// the main form. It runs once before and once after CreateTranslationResource makes a language
// resource, with 0x0407, for the linked program. After the active resources are deactivated,
// FormTexts reads every form resource from the program file and times loading each text, printing
// the average per round.
double StartMilliseconds(const QString &program, int rounds)
{
  QElapsedTimer timer;
  timer.start();
  for (int round = 0; round < rounds; ++round) {
    CheckResourceVersion(program);
    TVantoMainForm form;
    form.ensurePolished();
  }
  return timer.nsecsElapsed() / 1e6 / rounds;
}

void FormTexts(const QString &program, int rounds)
{
  QStringList texts;
  qint64 bytes = 0;
  const TKivResourceContainer resources = TKivResourceContainer::ReadFile(program);
  // Texts are extracted before the timer starts; bytes sums the raw resource data, not the text
  // length.
  for (const TKivResourceEntry &entry : resources.Entries())
    if (KivTranslationResources::IsFormResource(entry)) {
      texts << KivTranslationResources::FormText(entry);
      bytes += entry.Data.size();
    }
  QElapsedTimer timer;
  timer.start();
  for (int round = 0; round < rounds; ++round)
    for (const QString &text : std::as_const(texts)) {
      TDfmForm form;
      KivDfmUtils::LoadForm(form, text, nullptr);
    }
  const double ms = timer.nsecsElapsed() / 1e6 / rounds;
  std::printf("parse + check render of %lld form texts (%lld bytes): %.3f ms\n", qlonglong(texts.size()), bytes, ms);
}

} // namespace

int main(int argc, char *argv[])
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LANG", "de_DE.UTF-8");
  // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed and LANG decides the
  // language.
  qunsetenv("LC_ALL");
  qunsetenv("LC_MESSAGES");
  QApplication app(argc, argv);
  VantoSettings::NameProgram();
  // A given count is at least 1, which keeps the per-round averages from dividing by zero.
  const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
  TVantoModuleRegistry registry;
  TVantoProgramModules modules(registry);
  TVantoSecurityManager manager(registry);
  SetSecurityManager(&manager);
  QTemporaryDir folder;
  const QString program = folder.filePath(QStringLiteral("Vanto"));
  QFile::link(QStringLiteral(VANTO_PROGRAM_FILE), program);

  std::printf("start without a language file: %.2f ms\n", StartMilliseconds(program, rounds));
  CreateTranslationResource(program, 0x0407);
  std::printf("start with Vanto.DEU:          %.2f ms\n", StartMilliseconds(program, rounds));
  KivActiveResources::Deactivate();
  FormTexts(program, rounds);
  SetSecurityManager(nullptr);
  return 0;
}
