/*
 * Exercises the string cipher, the checksums and the daily server code as plain functions, with no
 * database. Encrypt turns each UTF-16 code unit into four uppercase hex digits under a key, and
 * Decrypt reverses it. The key is chosen by TVantoCipherKey, and the workstation's QSettings can
 * override it, or it is passed as a quint16. TextCheckSum and RoundedDayNumber are the arithmetic
 * pieces, and the unlock code is kept as a hash that only UnlockCodeMatches can check.
 */
#include "Security/VantoCheckSums.h"
#include "Security/VantoCipher.h"
#include "Security/VantoDailyServerCode.h"
#include "tests/support/ErrorOf.h"

#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(Cipher, EmptyTextStaysEmpty)
{
  EXPECT_EQ(Encrypt(QString(), TVantoCipherKey::Password), "");
  EXPECT_EQ(Decrypt(QString(), TVantoCipherKey::Password), "");
}

// The text mixes quotes, a semicolon, accented and CJK letters, an emoji and an embedded NUL, so
// every kind of code unit has to survive the round trip.
TEST(Cipher, EveryCodeUnitBecomesFourUppercaseHexDigitsAndComesBack)
{
  // A character outside the Basic Multilingual Plane is two code units: eight digits.
  const QString text = QStringLiteral("O'Brien; \"x\" \u00E9\u4E2D ") + QString::fromUcs4(U"\U0001F600") + QString(QChar(0))
                       + QStringLiteral("end");
  const QString cipher = Encrypt(text, TVantoCipherKey::Log);
  EXPECT_EQ(cipher.size(), text.size() * 4);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(cipher).hasMatch()) << cipher.toStdString();
  EXPECT_EQ(Decrypt(cipher, TVantoCipherKey::Log), text);
  // Reading the same cipher with another key must not give the text back, which shows the key
  // really takes part.
  EXPECT_NE(Decrypt(cipher, TVantoCipherKey::Password), text);
}

TEST(Cipher, StoredTextsKeepTheirMeaning)
{
  // Stored data depends on the exact output of the default keys and constants.
  EXPECT_EQ(Encrypt(QStringLiteral("A"), TVantoCipherKey::Log), "3EA8");
  EXPECT_EQ(Encrypt(QStringLiteral("Vanto"), TVantoCipherKey::Password), "5AA8D195C136EC07D695");
}

TEST(Cipher, KeysAreWorkstationSettings)
{
  // Uses the program's organization and application names, so the test changes the very setting
  // Encrypt reads; removing it at the end restores the default key for later tests.
  QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  const QString before = Encrypt(QStringLiteral("Vanto"), TVantoCipherKey::Password);
  settings.setValue(QStringLiteral("Security/PasswordKey"), 1234);
  settings.sync();
  EXPECT_NE(Encrypt(QStringLiteral("Vanto"), TVantoCipherKey::Password), before);
  // A setting of 1234 gives the same output as passing 1234 directly.
  EXPECT_EQ(Encrypt(QStringLiteral("Vanto"), TVantoCipherKey::Password), Encrypt(QStringLiteral("Vanto"), quint16(1234)));
  settings.remove(QStringLiteral("Security/PasswordKey"));
  settings.sync();
  EXPECT_EQ(Encrypt(QStringLiteral("Vanto"), TVantoCipherKey::Password), before);
}

TEST(Cipher, DecryptRefusesWhatEncryptCannotHaveWritten)
{
  // Decrypt checks the length before the characters: "3EA8A" fails on its length although its
  // first four digits are valid. Only uppercase hex digits are accepted, so lowercase, 'G' and a
  // blank all fail in HexToByte.
  const struct {
    const char *text;
    const char *message;
  } cases[] = {
      {"ABC", "Internal Error: Length must be a multiple of four. (Decrypt)"},
      {"3EA8A", "Internal Error: Length must be a multiple of four. (Decrypt)"},
      {"3ea8", "Internal Error: Illegal character. (HexToByte)"},
      {"3EG8", "Internal Error: Illegal character. (HexToByte)"},
      {"3E 8", "Internal Error: Illegal character. (HexToByte)"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ErrorOf([&] { Decrypt(QString::fromLatin1(c.text), TVantoCipherKey::Log); }), c.message) << c.text;
  // HexToByte takes exactly two digits, and ByteToHex pads a small byte to two digits.
  EXPECT_EQ(ErrorOf([] { HexToByte(u"ABC"); }), "Internal Error: Hex length <> 2. (HexToByte)");
  EXPECT_EQ(HexToByte(u"FF"), 255);
  EXPECT_EQ(ByteToHex(0x0A), "0A");
}

TEST(CheckSums, TextCheckSumAddsCodeUnitsModuloTheModulus)
{
  // The sum starts from the second argument, adds each code unit and reduces modulo
  // CheckSumModulus. The start is reduced too, so CheckSumModulus + 3 on empty text gives 3, and
  // "AB" from 0 gives 65 + 66 = 131.
  EXPECT_EQ(TextCheckSum(QString(), 7), 7);
  EXPECT_EQ(TextCheckSum(QStringLiteral("AB"), 0), 65 + 66);
  EXPECT_EQ(TextCheckSum(QString(), CheckSumModulus + 3), 3);
  // A single 0xFFFF added to one below the modulus wraps round rather than going past it.
  EXPECT_EQ(TextCheckSum(QString(QChar(0xFFFF)), CheckSumModulus - 1), (CheckSumModulus - 1 + 0xFFFF) % CheckSumModulus);
}

TEST(CheckSums, DayNumbersRoundToTheNearestDayAndNoonToTheEvenOne)
{
  // Day numbers count from the first row's date, and an exact half day rounds to the even number:
  // noon of day 0 is 0.5 and gives 0, noon of day 1 is 1.5 and gives 2. The first 2026 noon falls
  // on an odd day and so rounds up to the next day, while the second falls on an even day and
  // stays.
  const struct {
    QDateTime when;
    qint64 day;
  } cases[] = {
      {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
      {QDateTime(QDate(1899, 12, 30), QTime(11, 59, 59, 999)), 0},
      {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0},
      {QDateTime(QDate(1899, 12, 31), QTime(12, 0)), 2},
      {QDateTime(QDate(1899, 12, 31), QTime(12, 0, 0, 1)), 2},
      {QDateTime(QDate(2026, 3, 4), QTime(12, 0)), QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5))},
      {QDateTime(QDate(2026, 3, 5), QTime(12, 0)), QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5))},
      {QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)), QDate(1899, 12, 30).daysTo(QDate(2026, 3, 6))},
  };
  for (const auto &c : cases)
    EXPECT_EQ(RoundedDayNumber(c.when), c.day) << c.when.toString(Qt::ISODateWithMs).toStdString();
}

TEST(DailyServerCode, SixDigitsThatChangeFromDayToDay)
{
  const QDate day(2026, 12, 13);
  // The same day gives the same code each time, and the seven days from this one give seven
  // different codes.
  const QString code = DailyServerCode(day);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch()) << code.toStdString();
  EXPECT_EQ(DailyServerCode(day), code);
  QSet<QString> week;
  for (int i = 0; i < 7; ++i)
    week.insert(DailyServerCode(day.addDays(i)));
  EXPECT_EQ(week.size(), 7);
}

TEST(DailyServerCode, TheStoredHashNeitherShowsNorRepeatsTheCode)
{
  const QString code = QStringLiteral("012345");
  const QString stored = UnlockCodeHash(code);
  EXPECT_FALSE(stored.contains(code));
  // Hashing the same code twice gives two different stored texts, yet UnlockCodeMatches accepts
  // the code against either.
  EXPECT_NE(UnlockCodeHash(code), stored);
  EXPECT_TRUE(UnlockCodeMatches(stored, code));
  EXPECT_FALSE(UnlockCodeMatches(stored, QStringLiteral("012346")));
  // The bare code is not a valid stored value, and an empty stored text matches nothing, not even
  // an empty code.
  EXPECT_FALSE(UnlockCodeMatches(code, code));
  EXPECT_FALSE(UnlockCodeMatches(QString(), QString()));
}

} // namespace
