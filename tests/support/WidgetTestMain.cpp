#include "KivVCL/Widgets/KivApplication.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
  const TestEnvironment environment;
  // The programs' application object: what an event handler throws is shown as the program shows it.
  TKivApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
