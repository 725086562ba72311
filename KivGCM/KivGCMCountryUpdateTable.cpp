#include "KivGCM/KivGCMCountryUpdateTable.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QFile>
#include <QObject>
#include <QStringDecoder>
#include <optional>

namespace KivGCMCountryUpdateTable {

namespace {

// A file saved by an editor or by the program's own CSV writer is often UTF-8; the
// shipped form is Windows-1252. UTF-8 is taken when the bytes start with its byte-order
// mark or decode as UTF-8 without error.
std::optional<QString> AsUtf8(QByteArray bytes)
{
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError())
    return std::nullopt;
  return text;
}

} // namespace

QList<TGCMCountryRow> FromFile(const QString &path)
{
  QFile file(path);
  Check(file.open(QIODevice::ReadOnly), KivFormat(QObject::tr("Can not open %s: %s"), {path, file.errorString()}));
  const QByteArray bytes = file.readAll();
  if (const std::optional<QString> text = AsUtf8(bytes))
    return TGCMCountryRow::FromCsvText(*text);
  return TGCMCountryRow::FromCsv(bytes);
}

} // namespace KivGCMCountryUpdateTable
