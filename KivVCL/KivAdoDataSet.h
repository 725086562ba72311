#pragma once

#include "KivVCL/KivVarArrayDataSet.h"
#include "KivVCL/PgConnection.h"

#include <QDateTime>
#include <QHash>
#include <vector>

class TKivADOConnection;

// The rows of a query on a PostgreSQL connection, held in memory: the query's result is kept
// and each value converted when it is read, until a record is written. Column nullability and
// defaults are read from the catalog (once per table and connection) and give required
// flags and the values of new rows. Posting writes the changed columns of the base table
// only: an INSERT, or an UPDATE that names the primary key and the original values of the
// columns it changes, so that a row changed by someone else meanwhile is never overwritten.
// Every value travels as a parameter.
class TKivADODataSet : public TKivVarArrayDataSet
{
public:
  enum TCommandType { cmdText, cmdTable };

  TKivADOConnection *Connection() const { return fConnection; }
  virtual void SetConnection(TKivADOConnection *connection);
  const QString &CommandText() const { return fCommandText; }
  virtual void SetCommandText(const QString &text);
  TCommandType CommandType() const { return fCommandType; }
  void SetCommandType(TCommandType type) { fCommandType = type; }
  // Values of $1, $2, ... in the command text.
  void SetParameters(const PgParams &params) { fParameters = params; }

  // The spelling in which field names are shown; the server folds unquoted names to lower
  // case. Names not listed take their spelling from the command text, else the server's.
  void SetFieldSpellings(const QStringList &names) { fSpellings = names; }
  const QStringList &FieldSpellings() const { return fSpellings; }
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value) { fReadOnly = value; }
  // The table that posts write to, when it is not the table of the first field.
  void SetUniqueTable(const QString &table) { fUniqueTable = table; }
  // The schema-qualified name of the table posts write to ("" when there is none).
  QString BaseTableName() const { return fBase.QualifiedName; }

  // Runs the query again; the cursor stays at the same index when it still exists.
  virtual void Requery();
  void Refresh() override { Requery(); }
  // Reads the current row again from its table; with LockRow it stays locked until the
  // end of the open transaction.
  void RefreshRecord(bool lockRow = false);
  // The value a new row gets in Field: Null, a constant, the workstation's time, or the
  // value of the column's default expression.
  QVariant DefaultValue(int field);

  static QString RowChangedMessage();

protected:
  QList<TKivFieldDef> FieldDefs() override;
  void FieldsCreated() override;
  void InternalPost() override;
  void InternalDelete() override;
  bool ValueChanges(int field, const QVariant &current, const QVariant &value) const override;
  QVariant SourceValue(int row, int field) const override;
  QVariant InsertOldValue(int field) const override;
  void DoEvent(TKivDataSetEvent event) override;
  // False for tables built in memory: posts then only change the storage.
  virtual bool HasDatabase() const { return true; }
  // Checks and returns the connection, failing when none is assigned.
  TKivADOConnection &OpenConnection() const;

private:
  struct TColumnInfo {
    QString Name;  // as the catalog spells it
    bool NotNull = false;
    bool Generated = false;
    bool Identity = false;
    int Size = 0;
    QString DefaultExpression;
  };
  struct TTableInfo {
    unsigned Oid = 0;
    QString QualifiedName;  // quoted schema and table, ready for SQL text
    QHash<int, TColumnInfo> Columns;
    QList<int> KeyColumns;
  };
  enum TDefaultKind { dkNone, dkConstant, dkNow, dkToday, dkExpression };
  struct TDefault {
    TDefaultKind Kind = dkNone;
    QVariant Constant;
  };

  PgResult RunCommand();
  // Takes Result as the source of the records.
  void LoadRows(PgResult result);
  // The time in Row and Column of the rows last read, converted once.
  QDateTime ConvertedTime(int row, int column) const;
  QString SpelledName(const QString &serverName) const;
  TTableInfo TableInfo(unsigned oid) const;
  unsigned UniqueTableOid() const;
  void BuildDefaults();
  void ApplyDefaults();
  QVariant EvaluateExpression(const QString &expression) const;
  QList<TKivField *> BaseFields() const;
  const TColumnInfo &ColumnOf(const TKivField &field) const;
  // "Key = $n AND ..." for the current record's original key, appending its values to Params.
  QString KeyCondition(PgParams &params, TRecord record) const;
  QString ReturningList() const;
  void StoreReturned(const PgResult &result, const std::function<void(int field, const QVariant &)> &store) const;
  void WriteRecord();

  TKivADOConnection *fConnection = nullptr;
  QString fCommandText;
  TCommandType fCommandType = cmdText;
  PgParams fParameters;
  PgResult fRows;  // the rows last read
  // The times of fRows converted so far, by column. Converting a local time takes
  // microseconds (the C library looks at the time zone each time): each is converted once.
  mutable std::vector<std::vector<QDateTime>> fConvertedTimes;
  QStringList fSpellings;
  QHash<QString, QString> fCommandSpellings;
  bool fReadOnly = false;
  QString fUniqueTable;
  TTableInfo fBase;
  std::vector<TDefault> fDefaults;
};
