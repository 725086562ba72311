/*
 * Binds a program table to its identifier: the command opens that SQL table, posts write only to
 * it, and changes are signalled on the identifier's channel.
 */
#include "Data/VantoTable.h"

#include "Data/VantoConnection.h"

TVantoTable::TVantoTable(int tableID) : fTableID(tableID)
{
  SetCommandType(cmdTable);
  SetCommandText(TableName());
  SetChannel(tableID);
  // Posts write only to this table, also when the command text joins others.
  SetUniqueTable(TableName());
  SetFieldSpellings({TableName() + QStringLiteral("ID"), QStringLiteral("LastEdit")});
}

// The static cast holds because SetConnection accepts only a TVantoConnection or null.
TVantoConnection *TVantoTable::VantoConnection() const { return static_cast<TVantoConnection *>(Connection()); }

void TVantoTable::SetConnection(TKivADOConnection *connection)
{
  // Null is allowed, so a table can be detached.
  Check(connection == nullptr || dynamic_cast<TVantoConnection *>(connection) != nullptr, QStringLiteral("Connection of wrong type"));
  TKivTable::SetConnection(connection);
}
