#pragma once

#include "Data/VantoConnection.h"

#include <QString>

// The throwaway server of this test run: the ctest fixture starts it in the folder named
// by VANTO_TEST_SERVER_DIR; a test program run by hand starts its own.
QString TestServerName();
QString TestServerFolder();

// What a test database holds when it is handed to the test.
enum class TestSchema {
  Empty,      // nothing: the server's default database copy
  Properties, // the Property table and GetNextInt, as the Security module creates them
  Modules,    // every module of the program installed, as a new Vanto database
};

// A fresh database on the test server, dropped again at the end of its scope. It is a
// copy of a template database that holds Schema, made once per test run, so a test pays
// for a file copy instead of for installing the schema.
class TestDatabase
{
public:
  explicit TestDatabase(TestSchema schema = TestSchema::Empty);
  ~TestDatabase();
  TestDatabase(const TestDatabase &) = delete;
  TestDatabase &operator=(const TestDatabase &) = delete;

  const QString &Name() const { return fName; }
  // Opens Connection on this database as the auditor login.
  void Open(TVantoConnection &connection) const;

private:
  QString fName;
};
