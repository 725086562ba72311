#pragma once

#include <QDate>
#include <QString>

// The "sa" password of a day: six decimal digits computed from the day. Never stored;
// an unlock keeps only UnlockCodeHash of it.
QString DailyServerCode(const QDate &day = QDate::currentDate());

// A salted hash of Code, as vpUnlockServerCode keeps it.
QString UnlockCodeHash(const QString &code);
// Whether Stored is UnlockCodeHash of Code.
bool UnlockCodeMatches(const QString &stored, const QString &code);
