#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class TKivDataSet;

// The value kinds a field can hold. Every value is kept as a QVariant of the kind's Qt
// type: texts as QString (UTF-16), numeric (BCD) as exact decimal text.
enum TFieldType {
  ftUnknown,
  ftWideString,
  ftWideMemo,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftBCD,
  ftDate,
  ftDateTime,
  ftGuid,
  ftBytes,
};

// How a dataset describes one column before its fields exist.
struct TKivFieldDef {
  QString Name;
  TFieldType DataType = ftWideString;
  int Size = 0;
  bool Required = false;
  // Where the column comes from in the database: table OID and column number (0: computed).
  unsigned OriginTable = 0;
  int OriginColumn = 0;
};

// One column of an open dataset. Its value is always that of the dataset's current record
// (or of the record being edited).
class TKivField
{
public:
  TKivField(TKivDataSet &dataSet, int index, const TKivFieldDef &def);
  TKivField(const TKivField &) = delete;
  TKivField &operator=(const TKivField &) = delete;

  TKivDataSet &DataSet() const { return fDataSet; }
  int Index() const { return fIndex; }
  const QString &FieldName() const { return fDef.Name; }
  TFieldType DataType() const { return fDef.DataType; }
  int Size() const { return fDef.Size; }
  unsigned OriginTable() const { return fDef.OriginTable; }
  int OriginColumn() const { return fDef.OriginColumn; }

  QString DisplayLabel() const { return fDisplayLabel.isEmpty() ? fDef.Name : fDisplayLabel; }
  void SetDisplayLabel(const QString &label) { fDisplayLabel = label; }
  bool Visible() const { return fVisible; }
  void SetVisible(bool value) { fVisible = value; }
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value) { fReadOnly = value; }
  bool Required() const { return fDef.Required; }
  void SetRequired(bool value) { fDef.Required = value; }
  const QString &DefaultExpression() const { return fDefaultExpression; }
  void SetDefaultExpression(const QString &expression) { fDefaultExpression = expression; }

  QVariant Value() const;
  void SetValue(const QVariant &value);
  // The value before the current edit; while inserting, the column's default.
  QVariant OldValue() const;
  bool IsNull() const { return Value().isNull(); }
  void Clear() { SetValue(QVariant()); }

  QString AsString() const { return DisplayText(Value()); }
  // A value as the text a field shows: "" for Null, dates as yyyy-MM-dd HH:mm:ss.
  static QString DisplayText(const QVariant &value);
  void SetAsString(const QString &text) { SetValue(text); }
  int AsInteger() const { return Value().toInt(); }
  qint64 AsLargeInt() const { return Value().toLongLong(); }
  double AsFloat() const { return Value().toDouble(); }
  bool AsBoolean() const { return Value().toBool(); }
  QDateTime AsDateTime() const { return Value().toDateTime(); }

  // Value converted to this field's kind; fails with a message for text that is no such value.
  QVariant Convert(const QVariant &value) const;

  bool IsText() const { return fDef.DataType == ftWideString || fDef.DataType == ftWideMemo || fDef.DataType == ftGuid; }

  // Called after the field's value was set.
  std::function<void(TKivField &)> OnChange;

private:
  TKivDataSet &fDataSet;
  int fIndex;
  TKivFieldDef fDef;
  QString fDisplayLabel;
  QString fDefaultExpression;
  bool fVisible = true;
  bool fReadOnly = false;
};
