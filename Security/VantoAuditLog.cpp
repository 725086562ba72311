/*
 * Reads the log table into display rows, deciphering its text columns with the log key. Gaps in
 * the identifier sequence are filled with MISSING rows. The same rows feed the CSV export.
 * Deleting the log empties the table and resets the identifier seed together, then tells the
 * connection's readers.
 */
#include "Security/VantoAuditLog.h"

#include "Data/VantoConnection.h"
#include "KivVCL/CSVUtils.h"
#include "KivVCL/PgTransaction.h"
#include "Security/VantoCipher.h"
#include "Security/VantoLogTable.h"

#include <QLocale>
#include <QObject>

namespace {

// Handed-out identifiers start above this seed, so gap checking starts at 1001.
constexpr int DefaultSeed = 1000;

QStringList MissingLine(int id)
{
  const QString none = QStringLiteral("--");
  // Nine columns, matching AuditLogColumnTitles. Only the ID, the MISSING text and a "Yes" under
  // Tampered With are filled in.
  return {QString::number(id), none, none, none, none, none, QObject::tr("MISSING"), QObject::tr("Yes"), none};
}

QString DateTimeText(const QDateTime &when) { return when.isValid() ? QLocale().toString(when, QLocale::ShortFormat) : QString(); }

} // namespace

QStringList AuditLogColumnTitles()
{
  return {QObject::tr("ID"),          QObject::tr("Username"),      QObject::tr("When Logged"),
          QObject::tr("Severity"),    QObject::tr("Category"),      QObject::tr("Sub-Category"),
          QObject::tr("Description"), QObject::tr("Tampered With"), QObject::tr("Exp. Date")};
}

QList<QStringList> LoadAuditLog(TVantoConnection &connection)
{
  int lastSeen = DefaultSeed;
  const int seed = connection.GetIntProp(vpTblBkUpIDSeed);
  QList<QStringList> lines;
  TVantoLogTable log;
  log.SetConnection(&connection);
  log.Open();
  for (log.First(); !log.Eof(); log.Next()) {
    const int id = log.TblBkUpId();
    // Rows are taken to arrive in ascending identifier order. Each identifier between the previous
    // row and this one is reported, so after 1003 and then 1006, lines for 1004 and 1005 are
    // added.
    for (int missing = lastSeen + 1; missing < id; ++missing)
      lines << MissingLine(missing);
    lines << QStringList{QString::number(id),
                         Decrypt(log.UserName(), TVantoCipherKey::Log),
                         DateTimeText(log.WhenLogged()),
                         QString::number(log.Severity()),
                         Decrypt(log.Category(), TVantoCipherKey::Log),
                         Decrypt(log.SubCategory(), TVantoCipherKey::Log),
                         Decrypt(log.Description(), TVantoCipherKey::Log),
                         IsTampered(log) ? QObject::tr("Yes") : QObject::tr("No"),
                         DateTimeText(log.ExpDate())};
    lastSeen = id;
  }
  // Identifiers up to the stored seed that come after the last row are missing too. With last row
  // 1006 and seed 1008, lines for 1007 and 1008 are added. A seed at or below the last row adds
  // nothing.
  for (int missing = lastSeen + 1; missing <= seed; ++missing)
    lines << MissingLine(missing);
  return lines;
}

QStringList AuditLogCsvLines(const QList<QStringList> &lines)
{
  const auto csvLine = [](const QStringList &values) {
    QString text;
    for (const QString &value : values)
      AppendCsvValue(text, value);
    return text;
  };
  QStringList csv{csvLine(AuditLogColumnTitles())};
  for (const QStringList &line : lines)
    csv << csvLine(line);
  return csv;
}

void DeleteAuditLog(TVantoConnection &connection)
{
  {
    // The delete and the seed reset share one transaction and are committed together.
    PgTransaction transaction(connection.Pg());
    connection.ExecuteCommand(QStringLiteral("DELETE FROM TblBkUp"));
    connection.SetIntProp(vpTblBkUpIDSeed, DefaultSeed);
    transaction.Commit();
  }
  // Sent only after the transaction block has closed, so readers hear of the change after the
  // commit has gone through.
  connection.DataChanged(tiTblBkUp, nullptr);
}
