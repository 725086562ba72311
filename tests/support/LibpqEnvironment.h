#pragma once

#include <QProcessEnvironment>

// The libpq variables (PGHOST, PGPORT, PGUSER, ...) that many users keep set in their
// shell would send the tests' connections to another server or login. The test run
// reaches its throwaway server only as it names it.

// Removes the libpq variables from this process's environment; called first by the test programs.
void RemoveLibpqEnvironment();
// This process's environment without the libpq variables, for the programs a test starts.
QProcessEnvironment EnvironmentWithoutLibpq();
