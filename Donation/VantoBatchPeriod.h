#pragma once

#include <QDate>

class TVantoConnection;

// The settings that decide a batch's fiscal period.
struct TFiscalPeriodRules {
  int FiscalPeriodDiff = 0;    // months from a calendar period to its fiscal period
  bool AllowsBackPost = false; // whether accounting takes entries in closed periods
  int FiscalPeriod = 0;        // the accounting system's current period index (0: none)

  static TFiscalPeriodRules Read(TVantoConnection &connection);
};

// A batch's fiscal period: month 1..12 and year; (0, 0) for none.
struct TBatchFiscalPeriod {
  int Period = 0;
  int Year = 0;
  int Index() const { return Period == 0 && Year == 0 ? 0 : Year * 12 + Period - 1; }
  friend bool operator==(const TBatchFiscalPeriod &, const TBatchFiscalPeriod &) = default;
};

// The fiscal period of a batch dated TransactionDate: its calendar month moved by the fiscal
// offset and, without back-posting, not before the accounting system's current period.
// Fails with "Internal Error: TransactionDate not set." for no date.
TBatchFiscalPeriod AssignBatchFiscalPeriod(const QDate &transactionDate, const TFiscalPeriodRules &rules);
// True when the batch has no fiscal period or, without back-posting, one that is closed.
bool BatchPeriodNeedsReassignment(const TBatchFiscalPeriod &period, const TFiscalPeriodRules &rules);
