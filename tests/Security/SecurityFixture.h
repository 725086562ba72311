#pragma once

#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoServerAdmin.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

// A fresh Vanto database with the auditor's connections to it and to its server. Roles
// belong to the whole test server, which the test programs share: the logins a test
// creates carry the database's name, and they and the database's roles go at the end.
class SecurityFixture : public ::testing::Test
{
protected:
  explicit SecurityFixture(TestSchema schema = TestSchema::Modules) : db(schema) {}

  void SetUp() override
  {
    db.Open(database);
    server.ConnectAsAuditor(TestServerName());
  }

  void TearDown() override
  {
    TVantoConnection cleanup;
    db.Open(cleanup);
    TVantoDatabaseRoles roles(cleanup);
    for (const QString &role : roles.ListRoles())
      roles.DropRole(role);
    for (const QString &login : fLogins) {
      if (!server.LoginExists(login))
        continue; // the test removed it
      cleanup.Pg().CommandFormatted(QStringLiteral("DROP OWNED BY %I"), {login});
      cleanup.Pg().CommandFormatted(QStringLiteral("DROP ROLE IF EXISTS %I"), {login});
    }
  }

  // Keeps every other test process's server verification waiting until this test ends, so
  // that the superusers this test makes stay until it demotes them itself.
  void HoldServerVerifications() { server.Connection().Execute(QStringLiteral("SELECT pg_advisory_lock(74657, 0)")); }

  // A login named after the test database, dropped at the end.
  QString NewLogin(const QString &suffix, const QString &password = QStringLiteral("pw 'quoted'; \"x\""))
  {
    const QString login = db.Name() + QLatin1Char('_') + suffix;
    server.CreateLogin(login, password);
    fLogins << login;
    return login;
  }
  void ForgetLoginAtTheEnd(const QString &login) { fLogins << login; }

  void OpenAs(TVantoConnection &connection, const QString &login, const QString &password = QStringLiteral("pw 'quoted'; \"x\""))
  {
    connection.OpenAs(TestServerName(), db.Name(), password, login);
  }

  // Whether Sql runs on Connection.
  static bool Runs(TVantoConnection &connection, const QString &sql)
  {
    try {
      connection.Execute(sql);
      return true;
    } catch (const EPgError &) {
      return false;
    }
  }

  TestDatabase db;
  TVantoConnection database;
  TVantoServerAdmin server;

private:
  QStringList fLogins;
};
