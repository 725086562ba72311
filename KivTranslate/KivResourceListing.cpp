/*
 * Turns each container entry into one line of type, name, hex language and size. KIV.GUID gets its
 * decoded text added and the version resource gets its decoded summary. Resource-derived text goes
 * through Printable, so no resource can add non-printing characters.
 */
#include "KivTranslate/KivResourceListing.h"

#include "KivTranslate/KivResourceTexts.h"
#include "KivTranslate/KivVersionResource.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>

namespace {

QString Printable(QString text)
{
  for (QChar &c : text)
    if (!c.isPrint())
      c = QLatin1Char('?');
  return text;
}

QString VersionText(const QByteArray &bytes)
{
  try {
    const TKivVersionInfo info = DecodeVersionInfo(bytes);
    return QStringLiteral("version %1, language %2, code page %3").arg(info.FileVersionText(), KivHex4(info.Language)).arg(info.CodePage);
  } catch (const EKivError &error) {
    return error.Message();
  }
}

} // namespace

QStringList DescribeResources(const TKivResourceContainer &container)
{
  QStringList lines;
  for (const TKivResourceEntry &entry : container.Entries()) {
    QString line = QStringLiteral("%1 %2 %3 %4 bytes")
                       .arg(Printable(entry.Type.ToString()), Printable(entry.Name.ToString()), KivHex4(entry.Language))
                       .arg(entry.Data.size());
    // Type and name must both match, so a KIV.GUID of another type gets only the plain line.
    if (entry.Type == TKivResId(rtRcData) && entry.Name == TKivResId("KIV.GUID"))
      line += QStringLiteral(" GUID ") + Printable(TextOfResource(entry.Data));
    else if (entry.Type == TKivResId(rtVersion))
      line += QLatin1Char(' ') + VersionText(entry.Data);
    lines << line;
  }
  return lines;
}
