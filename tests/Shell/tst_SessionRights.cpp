// The session's rights as the modules ask them, through whichever manager is installed.

#include "Shell/VantoSessionRights.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestSecurityManager.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionRights, OnlyALoggedInSessionOfTheInstalledManagerAllowsItsScreens)
{
  // The refusal names the screen asked for, so the same text is expected whether no manager is
  // installed or the installed one is logged out.
  const QString refused = QStringLiteral("Screen (Contact.Delete) not allowed for this user.");
  // Nothing may be installed at the start, or the first checks would ask a leftover manager
  // instead of finding none.
  ASSERT_EQ(SecurityManager(), nullptr);
  EXPECT_FALSE(SessionAllowsScreen("Contact.Delete")) << "no manager";
  EXPECT_EQ(ErrorOf([] { CheckSessionScreen("Contact.Delete"); }), refused);
  {
    // Constructing a manager installs it and destroying it puts back the one before, so nested
    // scopes behave like a stack.
    TestSecurityManager outer({"Contact.Delete"});
    EXPECT_TRUE(SessionAllowsScreen("Contact.Delete"));
    EXPECT_FALSE(SessionAllowsScreen("Contact.View"));
    EXPECT_EQ(ErrorOf([] { CheckSessionScreen("Contact.Delete"); }), "(no error)");
    {
      TestSecurityManager inner({"Contact.View"});
      EXPECT_FALSE(SessionAllowsScreen("Contact.Delete")) << "the manager installed last answers";
      EXPECT_TRUE(SessionAllowsScreen("Contact.View"));
    }
    EXPECT_EQ(SecurityManager(), &outer) << "the previous manager is back";
    // Logging out keeps the manager installed but makes it refuse its own screens.
    outer.Logout();
    EXPECT_FALSE(SessionAllowsScreen("Contact.Delete")) << "logged out";
    EXPECT_EQ(ErrorOf([] { CheckSessionScreen("Contact.Delete"); }), refused);
  }
  EXPECT_EQ(SecurityManager(), nullptr);
}

} // namespace
