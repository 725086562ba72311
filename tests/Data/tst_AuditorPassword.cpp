/*
 * Tests auditor passwords kept per server in VantoSettings. A server with no stored password falls
 * back to the shared AuditorPassword, and stored passwords are kept under the exact server string.
 * A password stored for the local server is ignored. Writing other settings later keeps the
 * settings file readable and writable by its user only.
 */
#include "Data/VantoSettings.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(AuditorPassword, AServerOfItsOwnKeepsItsPasswordPrivately)
{
  const QString shared = QStringLiteral("db.example.org:5432");
  EXPECT_EQ(VantoSettings::AuditorPasswordFor(shared), VantoSettings::AuditorPassword());
  // The quote and semicolon check that the value is stored and read back literally.
  VantoSettings::StoreAuditorPassword(shared, QStringLiteral("s3cret'; x"));
  VantoSettings::StoreAuditorPassword(QStringLiteral("/run/other socket"), QStringLiteral("other"));
  EXPECT_EQ(VantoSettings::AuditorPasswordFor(shared), "s3cret'; x");
  EXPECT_EQ(VantoSettings::AuditorPasswordFor(QStringLiteral("/run/other socket")), "other");
  // A server string without the port is a different key, so it still gets the default.
  EXPECT_EQ(VantoSettings::AuditorPasswordFor(QStringLiteral("db.example.org")), VantoSettings::AuditorPassword());
  // The private server keeps the shared default: only its socket's owner reaches it.
  VantoSettings::StoreAuditorPassword(LocalServerName, QStringLiteral("ignored"));
  EXPECT_EQ(VantoSettings::AuditorPasswordFor(QStringLiteral("(LOCAL)")), VantoSettings::AuditorPassword());

  // Writing other settings later keeps the file private.
  QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  settings.setValue(QStringLiteral("Workstation/LastUser"), QStringLiteral("someone"));
  settings.sync();
  // 0x0777 masks the user, group and other bits, dropping the owner bits, so only user read and
  // write may remain.
  const QFile::Permissions userGroupOther(0x0777);
  EXPECT_EQ(QFile::permissions(settings.fileName()) & userGroupOther, QFile::ReadUser | QFile::WriteUser);
}

} // namespace
