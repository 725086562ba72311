#pragma once

#include "Data/VantoConnection.h"
#include "tests/support/TestDatabase.h"

// A second user of a test database: a role named after the database with the rights the
// application role has on its tables and functions, on a connection of its own that acts
// as that role (session_user names it, as for a login). Dropped at the end.
class OtherUser
{
public:
  OtherUser(const TestDatabase &db, const QString &suffix);
  ~OtherUser();
  OtherUser(const OtherUser &) = delete;
  OtherUser &operator=(const OtherUser &) = delete;

  const QString &Name() const { return fName; }
  TVantoConnection &Connection() { return *fConnection; }
  // Opens a further connection acting as the same user (another workstation).
  void OpenAnother(TVantoConnection &connection) const;

private:
  const TestDatabase &fDb;
  QString fName;
  std::unique_ptr<TVantoConnection> fConnection;
};

// Inserts a batch row directly with Status and answers its ID.
int InsertBatch(TVantoConnection &connection, int batchID, int status = 1, const QString &description = QStringLiteral("Test"));
