#pragma once

#include <QString>
#include <QVariant>

struct pg_result;

// The rows of one executed statement. Owns the libpq result; movable, not copyable.
class PgResult
{
public:
  PgResult() = default;
  explicit PgResult(pg_result *result) : fResult(result) {}
  PgResult(PgResult &&other) noexcept : fResult(std::exchange(other.fResult, nullptr)) {}
  PgResult &operator=(PgResult &&other) noexcept;
  PgResult(const PgResult &) = delete;
  PgResult &operator=(const PgResult &) = delete;
  ~PgResult();

  int RowCount() const;
  int ColumnCount() const;
  QString ColumnName(int column) const;
  // The column whose name equals Name without regard to case; -1 when there is none.
  int ColumnIndex(const QString &name) const;
  unsigned ColumnType(int column) const;
  // The table and column number a result column comes from (0 when it is computed).
  unsigned ColumnTable(int column) const;
  int ColumnTableColumn(int column) const;

  bool IsNull(int row, int column) const;
  QString Text(int row, int column) const;
  // The value converted by the column's type: integers, booleans, floating point,
  // dates and times become their Qt types; numeric stays exact text; NULL is a null QVariant.
  QVariant Value(int row, int column) const;

  // Rows touched by INSERT, UPDATE, DELETE (and rows returned by SELECT).
  qint64 AffectedRows() const;

private:
  pg_result *fResult = nullptr;
};
