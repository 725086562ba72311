#pragma once

#include <QDateTime>
#include <QString>

// The checksums that make the log tamper-evident; the log viewer recomputes them from a
// row as stored and compares.
constexpr int CheckSumModulus = 65521;

// Start reduced modulo CheckSumModulus, then every UTF-16 code unit of Text added.
int TextCheckSum(const QString &text, int start);

// The day of When counted from 30 December 1899, rounded to the nearest whole day, a time
// of exactly noon to the even day.
qint64 RoundedDayNumber(const QDateTime &when);

// One log row as stored: the texts enciphered, WhenLogged in whole seconds.
struct TLogEntryTexts {
  int Id = 0;
  QString UserName;
  QDateTime WhenLogged;
  int Severity = 0;
  QString Category;
  QString SubCategory;
  QString Description;
};

struct TLogCheckSums {
  int CheckSum1 = 0;
  int CheckSum2 = 0;
  bool operator==(const TLogCheckSums &) const = default;
};

// CheckSum1 over the enciphered id; CheckSum2 chained over the id, the user, the day,
// the severity, the three texts and CheckSum1.
TLogCheckSums LogEntryCheckSums(const TLogEntryTexts &entry);
