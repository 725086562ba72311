/*
 * Makes and checks password copies of the form scheme$iterations$salt$hash. Make draws a 16-byte
 * salt and derives 32 bytes with PBKDF2-HMAC-SHA256 over the case-folded UTF-8 password. Matches
 * parses a copy and rejects malformed parts. It then derives again with the copy's own salt and
 * iteration count and compares in constant time.
 */
#include "Security/VantoPasswordCopy.h"

#include "KivVCL/KivError.h"

#include <QRandomGenerator>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int Iterations = 100000;
constexpr int PasswordSaltBytes = 16;
constexpr int HashBytes = 32;
// Upper bound on the iteration count read from a copy, limiting the work one call to Matches does.
constexpr int MaxIterations = 10000000;

QByteArray Derive(const QString &password, const QByteArray &salt, int iterations)
{
  // Folding case before hashing makes "Secret" and "SECRET" derive the same hash.
  const QByteArray folded = password.toCaseFolded().toUtf8();
  QByteArray hash(HashBytes, Qt::Uninitialized);
  // OpenSSL answers 1 on success; any other result throws rather than returning an unfilled
  // buffer.
  if (PKCS5_PBKDF2_HMAC(folded.constData(), int(folded.size()), reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                        iterations, EVP_sha256(), HashBytes, reinterpret_cast<unsigned char *>(hash.data()))
      != 1)
    throw EKivError(QStringLiteral("Internal Error: The password copy cannot be computed."));
  return hash;
}

QString Format(int iterations, const QByteArray &salt, const QByteArray &hash)
{
  return Scheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toHex()) + QLatin1Char('$')
         + QString::fromLatin1(hash.toHex());
}

} // namespace

namespace VantoPasswordCopy {

QString Make(const QString &password)
{
  QByteArray salt(PasswordSaltBytes, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), PasswordSaltBytes / sizeof(quint32));
  return Format(Iterations, salt, Derive(password, salt, Iterations));
}

bool Matches(const QString &copy, const QString &password)
{
  const QStringList parts = copy.split(QLatin1Char('$'));
  // Anything other than exactly four parts headed by the scheme answers false.
  if (parts.size() != 4 || parts.at(0) != Scheme)
    return false;
  bool ok = false;
  const int iterations = parts.at(1).toInt(&ok);
  const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
  const QByteArray stored = QByteArray::fromHex(parts.at(3).toLatin1());
  // An unparsable or out-of-range count, an empty salt, or a hash that does not decode to 32 bytes
  // is rejected before any derivation.
  if (!ok || iterations < 1 || iterations > MaxIterations || salt.isEmpty() || stored.size() != HashBytes)
    return false;
  const QByteArray hash = Derive(password, salt, iterations);
  // CRYPTO_memcmp takes the same time wherever the bytes differ.
  return CRYPTO_memcmp(hash.constData(), stored.constData(), HashBytes) == 0;
}

} // namespace VantoPasswordCopy
