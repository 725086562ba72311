/*
 * Checks three start-up decisions. The first is which needed component the program reports as too
 * old; a bit mask chooses which list entries are asked. The second is whether the stored settings
 * allow internet access. The third is whether the configured server name means the private local
 * server. The settings tests write under the same organisation and application names that the code
 * under test reads, and remove their key afterwards so that later runs find it absent again.
 */
#include "Data/VantoSettings.h"
#include "Shell/CheckNeededComps.h"
#include "Shell/VantoInternet.h"

#include <gtest/gtest.h>
#include <QSettings>

namespace {

TEST(NeededComponents, OnlyTheFirstAskedComponentBelowItsMinimumIsReported)
{
  // Each entry holds a caption, the version found, the minimum version and where to get it; the
  // server programs' found version of 0 counts as absent.
  const QList<TNeededComp> components{
      {"the client library", ComponentVersion(14, 9), ComponentVersion(15, 0), "package a."},
      {"the server programs", 0, ComponentVersion(15, 0), "package b."},
      {"the tools", ComponentVersion(16, 2), ComponentVersion(15, 0), "package c."},
  };
  struct Case {
    quint32 mask;
    QString expected;
  };
  // Bit i of the mask asks for component i. With 0b111 the client library (14.9 below 15.0) is
  // reported first and the search stops. With 0b110 it is skipped and the absent server programs
  // are reported. With 0b100 only the tools (16.2) are asked and they pass.
  const Case cases[] = {
      {0b111, "This program requires the client library.\nYou can download it from package a."},
      {0b110, "This program requires the server programs.\nYou can download it from package b."},
      {0b100, ""},
      {0, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(NeededComponentFailure(components, c.mask), c.expected) << c.mask;
}

TEST(NeededComponents, ThisMachineHasWhatTheProgramNeeds)
{
  // This asks the real list for its first two components, so it passes only on a machine where
  // both meet their minimums.
  EXPECT_EQ(NeededComponentFailure(NeededComponents(), 0b11), "");
}

TEST(InternetSetting, AbsentMeansAllowedAndFalseForbids)
{
  QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  settings.remove(QStringLiteral("AllowInternet"));
  EXPECT_TRUE(InternetAllowed());
  settings.setValue(QStringLiteral("AllowInternet"), false);
  // The value is flushed before InternetAllowed reads the same store.
  settings.sync();
  EXPECT_FALSE(InternetAllowed());
  // The key is removed again so that the absent default holds for the next run.
  settings.remove(QStringLiteral("AllowInternet"));
}

// The private server's programs are needed exactly when the workstation works on it.
TEST(LocalServerSetting, NoServerOrLocalInAnyCaseMeansThePrivateServer)
{
  QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  // An empty name and "(local)" in any letter case mean the private server. "local" without
  // parentheses, a host with a port and a socket path do not.
  const std::pair<QString, bool> cases[] = {
      {"", true}, {"(local)", true}, {"(LOCAL)", true}, {"db.example.org:5432", false}, {"local", false}, {"/run/postgresql", false},
  };
  for (const auto &[server, local] : cases) {
    settings.setValue(QStringLiteral("Workstation/ServerName"), server);
    settings.sync();
    EXPECT_EQ(VantoSettings::WorkstationUsesLocalServer(), local) << server.toStdString();
    // IsLocalServer judges only the name given, so an empty name is false here even though the
    // workstation setting treats empty as local.
    EXPECT_EQ(VantoSettings::IsLocalServer(server), local && !server.isEmpty()) << server.toStdString();
  }
  settings.remove(QStringLiteral("Workstation/ServerName"));
}

} // namespace
