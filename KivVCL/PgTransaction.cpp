/*
 * Nests guards on one connection using a depth counter held in the connection. Each guard takes
 * the next level: level 1 runs BEGIN, COMMIT and ROLLBACK, while deeper levels use savepoints
 * named after their level. Guards must end innermost first, and Commit checks this.
 */
#include "KivVCL/PgTransaction.h"

#include "KivVCL/PgConnection.h"

namespace {
QString SavepointName(int level) { return QStringLiteral("kiv_sp%1").arg(level); }
}

PgTransaction::PgTransaction(PgConnection &connection) : fConnection(connection), fLevel(connection.fTransactionDepth + 1)
{
  fConnection.Exec(fLevel == 1 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + SavepointName(fLevel));
  // The depth is raised only after the statement succeeded, so a failed BEGIN or SAVEPOINT leaves
  // it unchanged.
  fConnection.fTransactionDepth = fLevel;
}

PgTransaction::~PgTransaction()
{
  if (!fOpen)
    return;
  try {
    Rollback();
  } catch (...) {
    // The connection is gone; the server has already dropped the transaction.
  }
}

void PgTransaction::Commit()
{
  Check(fOpen && fConnection.fTransactionDepth == fLevel, QStringLiteral("Internal Error: Transactions closed out of order."));
  // Closing and lowering the depth before executing keeps the counter consistent even if COMMIT
  // fails.
  fOpen = false;
  fConnection.fTransactionDepth = fLevel - 1;
  fConnection.Exec(fLevel == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ") + SavepointName(fLevel));
}

void PgTransaction::Rollback()
{
  if (!fOpen)
    return;
  fOpen = false;
  fConnection.fTransactionDepth = fLevel - 1;
  if (fLevel == 1) {
    fConnection.Exec(QStringLiteral("ROLLBACK"));
  } else {
    // ROLLBACK TO keeps the savepoint, so it is released afterwards.
    fConnection.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + SavepointName(fLevel));
    fConnection.Exec(QStringLiteral("RELEASE SAVEPOINT ") + SavepointName(fLevel));
  }
}
