/*
 * Binds the database-wide settings to this connection, starts and uses the private server for
 * local server names, and draws new IDs from server functions.
 */
#include "Data/VantoConnection.h"

#include "Data/VantoLocalServer.h"
#include "Data/VantoSettings.h"

// Prefix length 2 drops the first two characters of each member name to form the stored property
// name.
TVantoConnection::TVantoConnection() { fProps.Init(this, PropertyChannel, VantoPropDefaults(), VantoPropMemberNames(), 2); }

void TVantoConnection::OpenAsAuditor(const QString &server, const QString &database)
{
  OpenAs(server, database, VantoSettings::AuditorPasswordFor(server), VantoSettings::AuditorLogin());
}

PgConnectOptions TVantoConnection::ServerOptions(const QString &server)
{
  // A local server name uses the options of the locally started server instead of the base class's
  // lookup.
  if (VantoSettings::IsLocalServer(server))
    return StartVantoLocalServer();
  return TKivSqlServerConnection::ServerOptions(server);
}

int TVantoConnection::DrawId(const char *function)
{
  // The name is pasted into the SQL, so only the fixed function names below reach it; the single
  // result comes back as text and is converted.
  return Execute(QStringLiteral("SELECT %1()").arg(QLatin1String(function))).Text(0, 0).toInt();
}

int TVantoConnection::NextTblBkUpID() { return DrawId("GetNextTblBkUpID"); }
int TVantoConnection::NextContactID() { return DrawId("GetNextContactID"); }
int TVantoConnection::NextBatchID() { return DrawId("GetNextBatchID"); }
int TVantoConnection::NextDonationID() { return DrawId("GetNextDonationID"); }
int TVantoConnection::NextGiftID() { return DrawId("GetNextGiftID"); }
int TVantoConnection::NextReceiptID() { return DrawId("GetNextReceiptID"); }
