#include "tests/support/LibpqEnvironment.h"

namespace {

// The variables by which libpq picks another server, database or login.
constexpr const char *LibpqVariables[] = {"PGHOST", "PGHOSTADDR", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD", "PGSERVICE"};

} // namespace

void RemoveLibpqEnvironment()
{
  for (const char *name : LibpqVariables)
    qunsetenv(name);
}

QProcessEnvironment EnvironmentWithoutLibpq()
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : LibpqVariables)
    environment.remove(QString::fromLatin1(name));
  return environment;
}
