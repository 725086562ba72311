/*
 * Support for donation tests. OtherUser uses an admin connection to create a NOLOGIN role named
 * from the database name and a suffix, grants it all rights on the public tables and functions,
 * and opens its own connection that switches to the role with SET SESSION AUTHORIZATION. The
 * destructor closes that connection, then drops what the role owns and the role itself.
 * InsertBatch writes a bare Batch row.
 */
#include "tests/Donation/DonationTestSupport.h"

OtherUser::OtherUser(const TestDatabase &db, const QString &suffix) : fDb(db), fName(db.Name() + QLatin1Char('_') + suffix)
{
  TVantoConnection admin;
  db.Open(admin);
  admin.Pg().CommandFormatted(QStringLiteral("CREATE ROLE %I NOLOGIN"), {fName});
  admin.Pg().CommandFormatted(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %I"), {fName});
  admin.Pg().CommandFormatted(QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO %I"), {fName});
  fConnection = std::make_unique<TVantoConnection>();
  OpenAnother(*fConnection);
}

OtherUser::~OtherUser()
{
  fConnection.reset();
  // Errors during cleanup are swallowed so that the destructor never throws.
  try {
    TVantoConnection admin;
    fDb.Open(admin);
    admin.Pg().CommandFormatted(QStringLiteral("DROP OWNED BY %I"), {fName});
    admin.Pg().CommandFormatted(QStringLiteral("DROP ROLE IF EXISTS %I"), {fName});
  } catch (const std::exception &) {
  }
}

void OtherUser::OpenAnother(TVantoConnection &connection) const
{
  fDb.Open(connection);
  connection.Pg().CommandFormatted(QStringLiteral("SET SESSION AUTHORIZATION %I"), {fName});
}

int InsertBatch(TVantoConnection &connection, int batchID, int status, const QString &description)
{
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Batch (BatchID, Description, BatchStatusID) VALUES ($1, $2, $3)"),
                            {batchID, description, status});
  return batchID;
}
