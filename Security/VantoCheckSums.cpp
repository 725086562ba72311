/*
 * Computes the two checksums of a log row from its values as stored, so the writer and the viewer
 * derive the same numbers. TextCheckSum adds code units modulo CheckSumModulus, and
 * LogEntryCheckSums chains it over the fields, each result seeding the next.
 */
#include "Security/VantoCheckSums.h"

#include "Security/VantoCipher.h"

int TextCheckSum(const QString &text, int start)
{
  // Normalises a negative start: -1 becomes 65520.
  int sum = ((start % CheckSumModulus) + CheckSumModulus) % CheckSumModulus;
  for (QChar unit : text)
    sum = (sum + unit.unicode()) % CheckSumModulus;
  return sum;
}

qint64 RoundedDayNumber(const QDateTime &when)
{
  static const QDate base(1899, 12, 30);
  const qint64 day = base.daysTo(when.date());
  const int seconds = when.time().msecsSinceStartOfDay();
  constexpr int noon = 12 * 3600 * 1000;
  if (seconds < noon)
    return day;
  if (seconds > noon)
    return day + 1;
  // At exactly noon the even day wins: day 10 stays 10, and day 11 becomes 12.
  return day % 2 == 0 ? day : day + 1;
}

TLogCheckSums LogEntryCheckSums(const TLogEntryTexts &entry)
{
  const QString id = QString::number(entry.Id);
  TLogCheckSums sums;
  sums.CheckSum1 = TextCheckSum(Encrypt(id, TVantoCipherKey::Log), 0);
  int sum = TextCheckSum(id, 0);
  // The order of the parts is part of the sum; reordering them changes every CheckSum2 already
  // stored.
  for (const QString &part : {entry.UserName, QString::number(RoundedDayNumber(entry.WhenLogged)), QString::number(entry.Severity),
                              entry.Category, entry.SubCategory, entry.Description, QString::number(sums.CheckSum1)})
    sum = TextCheckSum(part, sum);
  sums.CheckSum2 = sum;
  return sums;
}
