#pragma once

#include "Contact/VantoCountryTable.h"
#include "KivVCL/PgTransaction.h"

// One change of the Country table by the program (a merge, the first fill, marking rows for
// applying format changes) in a transaction of its own (a savepoint inside an open one),
// through Table, which is read inside the transaction when it is closed. The other
// components of the table on the connection hear of the change once, when the transaction
// has ended; leaving the scope without Commit undoes it.
class TVantoCountryUpdate
{
public:
  explicit TVantoCountryUpdate(TVantoCountryTable &table);
  TVantoCountryUpdate(const TVantoCountryUpdate &) = delete;
  TVantoCountryUpdate &operator=(const TVantoCountryUpdate &) = delete;

  void Commit() { fTransaction.Commit(); }

private:
  // In this order: the transaction ends before the bracket that reports the change.
  TKivUpdateBracket fBracket;
  PgTransaction fTransaction;
};
