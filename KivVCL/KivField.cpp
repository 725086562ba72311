/*
 * Reads and writes a field's value through its dataset by column index, renders values as display
 * text, and converts incoming values to the field's declared kind. A conversion fails with a user
 * message when the value is not of that kind. Value, SetValue and OldValue keep no state of their
 * own: the dataset decides which record they touch.
 */
#include "KivVCL/KivField.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivDataSet.h"

#include <QObject>

TKivField::TKivField(TKivDataSet &dataSet, int index, const TKivFieldDef &def) : fDataSet(dataSet), fIndex(index), fDef(def) {}

QVariant TKivField::Value() const { return fDataSet.FieldValue(fIndex); }

void TKivField::SetValue(const QVariant &value) { fDataSet.SetFieldValue(fIndex, value); }

QVariant TKivField::OldValue() const { return fDataSet.OldFieldValue(fIndex); }

QString TKivField::DisplayText(const QVariant &value)
{
  // Null is tested before the type, so a null value of any kind shows as empty text.
  if (value.isNull())
    return {};
  switch (value.typeId()) {
  case QMetaType::QDateTime:
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  case QMetaType::Bool:
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  default:
    return value.toString();
  }
}

namespace {

bool IsDecimalText(const QString &text)
{
  bool ok = false;
  text.toDouble(&ok);
  return ok && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
}

} // namespace

QVariant TKivField::Convert(const QVariant &value) const
{
  // Null or invalid input stays null for every kind, so clearing a field never fails conversion.
  if (value.isNull() || !value.isValid())
    return {};
  QVariant converted = value;
  bool ok = true;
  switch (fDef.DataType) {
  case ftWideString:
  case ftWideMemo:
  case ftGuid:
    return value.toString();
  case ftSmallint:
  case ftInteger:
    // Text is trimmed before parsing, so " 42 " gives 42. A failed parse leaves ok false, which
    // leads to the error at the end.
    converted = value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed().toInt(&ok)) : QVariant(value.toInt(&ok));
    break;
  case ftLargeint:
    converted = value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed().toLongLong(&ok)) : QVariant(value.toLongLong(&ok));
    break;
  case ftFloat:
    converted = value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed().toDouble(&ok)) : QVariant(value.toDouble(&ok));
    break;
  case ftBCD: {
    // A double is written with four decimals, so 2.5 becomes "2.5000". Other input is taken as
    // text and only checked; the stored value stays text.
    const QString text = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', 4) : value.toString().trimmed();
    ok = IsDecimalText(text);
    converted = text;
    break;
  }
  case ftBoolean:
    if (value.typeId() == QMetaType::QString) {
      const QString text = value.toString().trimmed().toLower();
      // Only these six spellings are accepted, so "yes" fails. A value that is not text goes
      // through QVariant::toBool without any check.
      ok = text == QLatin1String("true") || text == QLatin1String("false") || text == QLatin1String("t") || text == QLatin1String("f")
           || text == QLatin1String("1") || text == QLatin1String("0");
      converted = text == QLatin1String("true") || text == QLatin1String("t") || text == QLatin1String("1");
    } else {
      converted = value.toBool();
    }
    break;
  case ftDate:
    ok = converted.convert(QMetaType(QMetaType::QDate)) && converted.toDate().isValid();
    break;
  case ftDateTime:
    // Replacing the space with 'T' lets text in the form DisplayText writes, "yyyy-MM-dd
    // HH:mm:ss", parse as ISO.
    if (value.typeId() == QMetaType::QString)
      converted = QDateTime::fromString(value.toString().trimmed().replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    else
      converted.convert(QMetaType(QMetaType::QDateTime));
    ok = converted.toDateTime().isValid();
    break;
  default:
    // Other kinds, such as ftBytes and ftUnknown, pass through unchanged and never fail.
    return value;
  }
  if (!ok)
    throw EKivError(KivFormat(QObject::tr("'%s' is not a valid value for the field %s."), {value.toString(), DisplayLabel()}));
  return converted;
}
