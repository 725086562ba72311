// vantoctl's user and auditor tool commands, with passwords typed on standard input.

#include "Security/VantoAuditorTool.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/VantoctlRunner.h"

#include <QTemporaryDir>

namespace {

// Drives vantoctl's user add, user list, user password and auditor tool commands.
// VantoctlWithInput writes the given bytes to the tool's standard input and then closes it, so the
// two lines of each input are a password and its retyping. The user test adds a login, opens a
// session with it and lists it. It then checks refusals for a name differing only in case,
// reserved names, a program-kept name and a mistyped retyping, before changing the password. The
// tool test reads back the file written by the auditor tool command and compares its three fields.
std::pair<int, QString> VantoctlWithInput(const QStringList &arguments, const QByteArray &input)
{
  QProcess process;
  StartVantoctl(process, arguments);
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(VantoctlTimeout);
  return {process.exitCode(), OutputOf(process)};
}

class UserCommands : public SecurityFixture
{};

TEST_F(UserCommands, AddListAndChangeThePasswordOfAUserWithTheDialogsRules)
{
  const QString login = db.Name() + QStringLiteral("_Clerk");
  ForgetLoginAtTheEnd(login);
  const auto added = VantoctlWithInput({"user", "add", db.Name(), login}, "first pw\nfirst pw\n");
  ASSERT_EQ(added.first, 0) << added.second.toStdString();
  TVantoConnection session;
  OpenAs(session, login, QStringLiteral("first pw"));
  EXPECT_TRUE(TVantoDatabaseRoles(database).IsDatabaseUser(login));

  const auto listed = Vantoctl({"user", "list", db.Name()});
  EXPECT_EQ(listed.first, 0);
  EXPECT_TRUE(listed.second.contains(login)) << listed.second.toStdString();

  struct Refusal {
    QStringList Arguments;
    QByteArray Input;
    const char *Message;
  };
  // The lower-cased name must clash with the mixed-case login just added, so the check ignores
  // letter case.
  const QString otherCase = login.toLower();
  for (const Refusal &refusal : {
           Refusal{{"user", "add", db.Name(), otherCase}, "x\nx\n", "already exists"},
           Refusal{{"user", "add", db.Name(), "SA"}, "x\nx\n", "is reserved"},
           Refusal{{"user", "add", db.Name(), "XTMOB-hfqtsta"}, "x\nx\n", "is reserved"},
           Refusal{{"user", "password", db.Name(), login}, "one\ntwo\n", "You didn't retype the password correctly."},
           Refusal{{"user", "password", db.Name(), "xtmob-hfqtsta"}, "one\none\n", "is kept by the program"},
       }) {
    const auto result = VantoctlWithInput(refusal.Arguments, refusal.Input);
    // Each refusal must exit non-zero and print its message; the arguments name the failing case.
    EXPECT_NE(result.first, 0) << refusal.Arguments.join(' ').toStdString();
    EXPECT_TRUE(result.second.contains(QString::fromUtf8(refusal.Message))) << result.second.toStdString();
  }

  const auto changed = VantoctlWithInput({"user", "password", db.Name(), login}, "second pw\nsecond pw\n");
  ASSERT_EQ(changed.first, 0) << changed.second.toStdString();
  // After the change the old password no longer opens a session, while the new one does.
  EXPECT_THROW(OpenAs(session, login, QStringLiteral("first pw")), EPgConnectionError);
  OpenAs(session, login, QStringLiteral("second pw"));
}

TEST(AuditorToolCommand, WritesAToolFileFromTheTypedPassword)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("tool.dll"));
  const auto written = VantoctlWithInput({"auditor", "tool", path, "Audrey", "Audit & Co"}, "tool pw\ntool pw\n");
  ASSERT_EQ(written.first, 0) << written.second.toStdString();
  const std::optional<TVantoAuditorToolInfo> tool = VantoAuditorTool::Read(path);
  ASSERT_TRUE(tool.has_value());
  EXPECT_EQ(tool->UserName, "Audrey");
  EXPECT_EQ(tool->Password, "tool pw");
  EXPECT_EQ(tool->Organisation, "Audit & Co");
}

} // namespace
