#pragma once

#include "Data/VantoConnection.h"

#include <QString>

// The throwaway server of this test run: the ctest fixture starts it in the folder named
// by VANTO_TEST_SERVER_DIR; a test program run by hand starts its own.
QString TestServerName();
QString TestServerFolder();

// A fresh, empty database on the test server, dropped again at the end of its scope.
class TestDatabase
{
public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase &) = delete;
  TestDatabase &operator=(const TestDatabase &) = delete;

  const QString &Name() const { return fName; }
  // Opens Connection on this database as the auditor login.
  void Open(TVantoConnection &connection) const;
  // Creates the Property table and GetNextInt, as the Security module does.
  void InstallPropertySchema() const;

private:
  QString fName;
};
