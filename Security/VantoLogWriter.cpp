/*
 * Builds one log row, computes its checksums and inserts it inside a single transaction. The time
 * is cut to whole seconds before anything else, so the stored WhenLogged, the checksum and ExpDate
 * all use the same value.
 */
#include "Security/VantoLogWriter.h"

#include "Data/VantoConnection.h"
#include "KivVCL/PgTransaction.h"
#include "Security/VantoCheckSums.h"
#include "Security/VantoCipher.h"

int WriteLogEntry(TVantoConnection &connection, int severity, const QString &description, const QString &subCategory,
                  const QString &category, const QString &userName, const QDateTime &when)
{
  // Drops milliseconds: 10:15:30.750 becomes 10:15:30, the value the viewer will read back and
  // sum.
  const QDateTime whenLogged(when.date(), QTime(when.time().hour(), when.time().minute(), when.time().second()));
  PgTransaction transaction(connection.Pg());
  TLogEntryTexts entry;
  // The id is drawn inside the transaction that inserts the row.
  entry.Id = connection.NextTblBkUpID();
  entry.UserName = Encrypt(userName, TVantoCipherKey::Log);
  entry.WhenLogged = whenLogged;
  entry.Severity = severity;
  entry.Category = Encrypt(category, TVantoCipherKey::Log);
  entry.SubCategory = Encrypt(subCategory, TVantoCipherKey::Log);
  entry.Description = Encrypt(description, TVantoCipherKey::Log);
  // The sums cover the enciphered texts, the same values inserted below.
  const TLogCheckSums sums = LogEntryCheckSums(entry);
  // ExpDate is 9 x severity months after the time logged: severity 10 gives 90 months, and
  // severity 0 expires at the time logged.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO TblBkUp (TblBkUpId, UserName, WhenLogged, Severity, Category, SubCategory,"
                                           " Description, CheckSum1, CheckSum2, ExpDate)"
                                           " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"),
                            {entry.Id, entry.UserName, whenLogged, severity, entry.Category, entry.SubCategory, entry.Description,
                             sums.CheckSum1, sums.CheckSum2, whenLogged.addMonths(9 * severity)});
  transaction.Commit();
  return entry.Id;
}
