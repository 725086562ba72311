/*
 * Implements the stream cipher behind Encrypt and Decrypt. CipherState holds a 16-bit state seeded
 * from the key. Each byte is XORed with the state's high byte, and the state then advances on the
 * cipher byte, so both directions advance on the same bytes. Each UTF-16 unit becomes two cipher
 * bytes, high byte first, written as four hex digits.
 */
#include "Security/VantoCipher.h"

#include "KivVCL/KivError.h"

namespace {

const QString HexDigits = QStringLiteral("0123456789ABCDEF");

class CipherState
{
public:
  explicit CipherState(quint16 key)
      : fState(key), fMultiplier(VantoSecretSettings::CipherMultiplier()), fAddend(VantoSecretSettings::CipherAddend())
  {}
  quint8 Mask() const { return quint8(fState >> 8); }
  // Moves on after the cipher byte Cipher.
  void Advance(quint8 cipher) { fState = quint16((quint32(cipher) + fState) * fMultiplier + fAddend); }

private:
  quint16 fState;
  quint32 fMultiplier, fAddend;
};

} // namespace

QString ByteToHex(quint8 value)
{
  // For example, 0xA7 gives "A7".
  const QChar digits[] = {HexDigits.at(value >> 4), HexDigits.at(value & 0xF)};
  return QString(digits, 2);
}

quint8 HexToByte(QStringView hex)
{
  Check(hex.size() == 2, QStringLiteral("Internal Error: Hex length <> 2. (HexToByte)"));
  quint8 value = 0;
  for (QChar c : hex) {
    // Only uppercase digits are found, so "a7" fails the check below.
    const qsizetype digit = HexDigits.indexOf(c);
    Check(digit >= 0, QStringLiteral("Internal Error: Illegal character. (HexToByte)"));
    value = quint8(value * 16 + digit);
  }
  return value;
}

QString Encrypt(const QString &text, quint16 key)
{
  CipherState state(key);
  QString result;
  result.reserve(text.size() * 4);
  for (QChar unit : text)
    for (const quint8 plain : {quint8(unit.unicode() >> 8), quint8(unit.unicode() & 0xFF)}) {
      const quint8 cipher = plain ^ state.Mask();
      result += ByteToHex(cipher);
      state.Advance(cipher);
    }
  return result;
}

QString Decrypt(const QString &text, quint16 key)
{
  // Empty text passes and yields an empty string.
  Check(text.size() % 4 == 0, QStringLiteral("Internal Error: Length must be a multiple of four. (Decrypt)"));
  CipherState state(key);
  QString result;
  result.reserve(text.size() / 4);
  for (qsizetype i = 0; i < text.size(); i += 4) {
    quint16 unit = 0;
    for (qsizetype at : {i, i + 2}) {
      const quint8 cipher = HexToByte(QStringView(text).mid(at, 2));
      // The first byte read becomes the high byte, matching the order Encrypt wrote.
      unit = quint16(unit << 8 | quint8(cipher ^ state.Mask()));
      state.Advance(cipher);
    }
    result += QChar(unit);
  }
  return result;
}

QString Encrypt(const QString &text, TVantoCipherKey key) { return Encrypt(text, VantoSecretSettings::CipherKey(key)); }
QString Decrypt(const QString &text, TVantoCipherKey key) { return Decrypt(text, VantoSecretSettings::CipherKey(key)); }
