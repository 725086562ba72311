#pragma once

#include "Data/VantoTable.h"

// The ContactChangeLog table (tiContactChangeLog): the column changes the Contact trigger
// logs and the entries other modules add about a contact.
class TVantoContactChangeLogTable : public TVantoTable
{
public:
  TVantoContactChangeLogTable();

  // Appends an entry by the session's login at the server's time, through a table opened
  // on no rows; OldValue tells what changed.
  static void AddEntry(TVantoConnection &connection, int contactID, const QString &whatField, const QString &oldValue);
};
