#pragma once

#include "Data/VantoListTable.h"

#include <initializer_list>

// The statuses of a batch (rows of BatchStatus; the numbers stand in views and queries).
enum TBatchStatus : int {
  bsEdit = 1,
  bsCompleted = 2,
  bsApproved = 3,
  bsError = 4,
  bsUnconfirmedPost = 5,
  bsPosted = 6,
  bsDeleted = 7,
};

// The statuses in the order their rows are inserted, with their descriptions.
struct TBatchStatusRow {
  int BatchStatusID;
  QString Description;
};
QList<TBatchStatusRow> BatchStatusRows();

// Fails with "Internal Error: Batch status was %d" unless Status is one of Allowed.
void CheckBatchStatus(int status, std::initializer_list<int> allowed);

// The list table of the statuses (tiBatchStatus).
class TVantoBatchStatusTable : public TVantoListTable
{
public:
  TVantoBatchStatusTable() : TVantoListTable(tiBatchStatus) {}
};
