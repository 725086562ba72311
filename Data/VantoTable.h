#pragma once

#include "Data/VantoTableIds.h"
#include "KivVCL/KivTable.h"

class TVantoConnection;

// A table of the program's database, bound by its identifier: the identifier gives the
// SQL table it opens and writes, and its change channel.
class TVantoTable : public TKivTable
{
public:
  explicit TVantoTable(int tableID);

  int TableID() const { return fTableID; }
  QString TableName() const { return VantoTableName(fTableID); }
  TVantoConnection *VantoConnection() const;
  // Only the program's connection will do.
  void SetConnection(TKivADOConnection *connection) override;

private:
  int fTableID;
};
