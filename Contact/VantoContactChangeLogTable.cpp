/*
 * Names the ContactChangeLog fields and appends single log entries stamped with the server's
 * session user and time.
 */
#include "Contact/VantoContactChangeLogTable.h"

#include "Data/VantoConnection.h"

TVantoContactChangeLogTable::TVantoContactChangeLogTable() : TVantoTable(tiContactChangeLog)
{
  SetFieldSpellings({QStringLiteral("ContactChangeLogID"), QStringLiteral("ContactID"), QStringLiteral("UserName"),
                     QStringLiteral("WhenLogged"), QStringLiteral("WhatField"), QStringLiteral("OldValue")});
}

void TVantoContactChangeLogTable::AddEntry(TVantoConnection &connection, int contactID, const QString &whatField, const QString &oldValue)
{
  TVantoContactChangeLogTable table;
  table.SetConnection(&connection);
  table.SetCommandType(cmdText);
  // The table is opened only to have a row set to Append to; the filter on ContactID 0 keeps
  // existing entries from being read.
  table.SetCommandText(QStringLiteral("SELECT * FROM ContactChangeLog WHERE ContactID = 0"));
  table.Open();
  // The user and time come from the server, not the workstation's clock; LOCALTIMESTAMP(3) keeps
  // milliseconds.
  const PgResult now = connection.Execute(QStringLiteral("SELECT session_user, LOCALTIMESTAMP(3)"));
  table.Append();
  table.FieldByName(QStringLiteral("ContactID")).SetValue(contactID);
  table.FieldByName(QStringLiteral("UserName")).SetValue(now.Value(0, 0));
  table.FieldByName(QStringLiteral("WhenLogged")).SetValue(now.Value(0, 1));
  table.FieldByName(QStringLiteral("WhatField")).SetValue(whatField);
  table.FieldByName(QStringLiteral("OldValue")).SetValue(oldValue);
  table.Post();
}
