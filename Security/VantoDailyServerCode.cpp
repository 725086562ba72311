/*
 * Derives a six-digit code from a date and keeps unlock codes only as salted SHA-256 hashes. The
 * stored form is "sha256$SALT$HASH", with salt and hash in lowercase hex. UnlockCodeMatches
 * rehashes the code with the stored salt and compares the whole string.
 */
#include "Security/VantoDailyServerCode.h"

#include "Security/VantoSecretSettings.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

const QString HashScheme = QStringLiteral("sha256");
constexpr int CodeSaltBytes = 16;

QString HashWithSalt(const QByteArray &salt, const QString &code)
{
  const QByteArray hash = QCryptographicHash::hash(QByteArray(salt + code.toUtf8()), QCryptographicHash::Sha256);
  return HashScheme + QLatin1Char('$') + QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + QString::fromLatin1(hash.toHex());
}

} // namespace

QString DailyServerCode(const QDate &day)
{
  const VantoSecretSettings::TDailyCodeConstants constants = VantoSecretSettings::DailyCodeConstants();
  const quint64 dayNumber = quint64(QDate(1899, 12, 30).daysTo(day));
  // The arithmetic wraps modulo 2^64 in quint64.
  const quint64 mixed = ((dayNumber * constants.Multiplier + constants.Addend) ^ constants.Mask) * 2654435761ULL;
  // Zero-padded to six digits: 4217 becomes "004217".
  return QStringLiteral("%1").arg((mixed >> 7) % 1000000, 6, 10, QLatin1Char('0'));
}

QString UnlockCodeHash(const QString &code)
{
  QByteArray salt(CodeSaltBytes, Qt::Uninitialized);
  // The 16 salt bytes are filled as four 32-bit words.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), CodeSaltBytes / sizeof(quint32));
  return HashWithSalt(salt, code);
}

bool UnlockCodeMatches(const QString &stored, const QString &code)
{
  const QStringList parts = stored.split(QLatin1Char('$'));
  // An empty code or a stored value not in the three-part sha256 form answers false without
  // hashing.
  if (parts.size() != 3 || parts.at(0) != HashScheme || code.isEmpty())
    return false;
  return HashWithSalt(QByteArray::fromHex(parts.at(1).toLatin1()), code) == stored;
}
