#pragma once

#include "Security/VantoSecretSettings.h"

#include <QString>

// The program's own cipher for stored texts: a byte stream with a 16-bit state, each
// UTF-16 code unit written as four uppercase hex digits (high byte first). Not a secret
// store: it keeps texts from being read or changed by eye, and the log's checksums are
// computed over its output.
QString Encrypt(const QString &text, quint16 key);
// Fails with "Internal Error: ..." when Text is not an output of Encrypt (its length is
// not a multiple of four, or it holds anything but uppercase hex digits).
QString Decrypt(const QString &text, quint16 key);
QString Encrypt(const QString &text, TVantoCipherKey key);
QString Decrypt(const QString &text, TVantoCipherKey key);

// Two uppercase hex digits.
QString ByteToHex(quint8 value);
// Exactly two uppercase hex digits.
quint8 HexToByte(QStringView hex);
