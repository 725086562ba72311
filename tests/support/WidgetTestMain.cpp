#include "KivVCL/Widgets/KivApplication.h"
#include "tests/support/LibpqEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
  RemoveLibpqEnvironment();
  // Listing the tests happens outside ctest's environment too: never ask for a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // The programs' application object: what a slot throws is shown as the program shows it.
  TKivApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
