// Vanto: the main program.

#include "Data/VantoSettings.h"
#include "KivTranslate/KivCheckResourceVersion.h"
#include "KivTranslate/Widgets/KivProgramResourceWriter.h"
#include "KivVCL/Widgets/KivApplication.h"
#include "KivVCL/Widgets/KivWidgetPickList.h"
#include "KivVCL/Widgets/KivWidgetUserInterface.h"
#include "Programs/VantoProgramParts.h"
#include "Programs/VantoResourceInfo.h"
#include "Shell/CheckNeededComps.h"
#include "Shell/VantoInternet.h"
#include "Shell/Widgets/VantoMainFrm.h"
#include "VantoVersion.h"

#include <QApplication>

namespace {

constexpr quint32 ClientLibrary = 1u << 0;
constexpr quint32 ServerPrograms = 1u << 1;

// The private server's programs are needed only when this workstation uses it.
quint32 NeededComponentMask() { return ClientLibrary | (VantoSettings::WorkstationUsesLocalServer() ? ServerPrograms : 0); }

} // namespace

int main(int argc, char *argv[])
{
  VantoSettings::NameProgram();
  if (const std::optional<int> written = KivWriteResourcesIfAsked(argc, argv, VantoProgramResources(QStringLiteral("Vanto"))))
    return *written;
  TKivApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(VANTO_VERSION_TEXT));

  TKivWidgetUserInterface ui;
  SetKivUi(&ui);
  TKivWidgetPickList pickList;
  SetKivPickList(&pickList);
  CheckResourceVersion(QCoreApplication::applicationFilePath());
  if (!CheckNeededComps(NeededComponentMask()))
    return 1;
  // Vanto loads no Internet functions of its own; the setting is read so that a forbidden
  // Internet is never touched, and the answer is kept for those that need it.
  QApplication::instance()->setProperty("InternetAvailable", InternetAllowed());

  int result = 0;
  {
    TVantoProgramParts parts;
    TVantoMainForm mainForm;
    mainForm.show();
    result = QApplication::exec();
    try {
      parts.Manager().Logout();
    } catch (const std::exception &) {
      // A refusal at program end changes nothing: the program ends anyway.
    }
  }
  SetKivPickList(nullptr);
  SetKivUi(nullptr);
  return result;
}
