#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The periods and dates the header dialog of a batch offers: which periods its list holds,
// how far the calendar reaches and how choosing a period or a date moves the other.

// How a period of the list is offered (the prefix of its text).
enum class TOfferedPeriodKind { TempOpen, Open, Future, NotOpen, Own };

struct TOfferedPeriod {
  TOfferedPeriodKind Kind = TOfferedPeriodKind::Own;
  int Period = 0; // calendar period index (VantoPeriods.h)
  friend bool operator==(const TOfferedPeriod &, const TOfferedPeriod &) = default;
};

// The settings the offer depends on.
struct TBatchPeriodSettings {
  int TempOpenPeriod = 0; // the session's temporarily opened period (0 or -1: none)
  int OpenPeriod = 0;     // vpVANTOOpenPeriod
  int FuturePeriodsAllowed = 0;
  int FiscalPeriodDiff = 0;
};

class TBatchPeriodChoice
{
public:
  // A new batch dated Today or later chosen.
  static TBatchPeriodChoice ForNewBatch(const TBatchPeriodSettings &settings, const QDate &today);
  // An existing batch dated BatchDate: never the temporarily opened period; the batch's own
  // period added when missing (next to the offered ones when it borders them, else alone).
  static TBatchPeriodChoice ForBatch(const TBatchPeriodSettings &settings, const QDate &today, const QDate &batchDate);

  const QList<TOfferedPeriod> &Periods() const { return fPeriods; }
  // No period is open yet: the date chosen opens the first.
  bool OpensFirstPeriod() const { return fOpensFirstPeriod; }
  QDate MinimumDate() const { return fMinimum; }
  QDate MaximumDate() const { return fMaximum; }
  QDate Date() const { return fDate; }
  // The selected entry of Periods(), -1 for none.
  int Selected() const { return fSelected; }
  bool UsesTempOpenPeriod() const { return fSelected >= 0 && fPeriods[fSelected].Kind == TOfferedPeriodKind::TempOpen; }

  // Selects entry Index; the date moves into that period when outside it.
  void SelectPeriod(int index);
  // Sets the date and selects the entry of its month (-1 when not offered).
  void SelectDate(const QDate &date);

  // "Open - July 2006" and the like.
  static QString PeriodText(const TOfferedPeriod &period);
  // "Fiscal Period: 2006-07" for the selected entry, "Fiscal Period: none" without one.
  QString FiscalPeriodText() const;

private:
  void Bound(const QDate &today, const QDate &ownDate);
  int IndexOfPeriod(int period) const;

  QList<TOfferedPeriod> fPeriods;
  bool fOpensFirstPeriod = false;
  QDate fToday, fMinimum, fMaximum, fDate;
  int fSelected = -1;
  int fFiscalPeriodDiff = 0;
};
