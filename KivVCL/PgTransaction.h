#pragma once

class PgConnection;

// A commit-or-rollback guard. The outermost guard on a connection is a transaction;
// a guard inside an open one is a savepoint, so a failing inner step can be undone
// without losing the outer work. Leaving the scope without Commit rolls back.
class PgTransaction
{
public:
  explicit PgTransaction(PgConnection &connection);
  PgTransaction(const PgTransaction &) = delete;
  PgTransaction &operator=(const PgTransaction &) = delete;
  ~PgTransaction();

  void Commit();
  void Rollback();

private:
  PgConnection &fConnection;
  int fLevel;  // 1 for the transaction, 2.. for savepoints
  bool fOpen = true;
};
