#pragma once

#include "Accounting/VantoPeriodClosing.h"

#include <functional>

class TVantoDonationModule;

// "No unposted batches": the open period closes only when no batch dated in it or before is
// still short of Posted (deleted ones aside). Its action opens the list screen of every
// status that has such batches.
class TUnpostedBatchesClosingRequirement : public TVANTOPeriodClosingRequirement
{
public:
  explicit TUnpostedBatchesClosingRequirement(TVantoDonationModule &module) : fModule(module) {}
  QString GetCaption() override;
  bool IsSatisfied(bool applying) override;
  void Execute() override;

private:
  TVantoDonationModule &fModule;
};

// Before the fiscal period moves: without back-posting, unconfirmed batches of the periods
// it leaves behind would have to be posted again, so the user is asked first.
class TDonationModuleFiscalPeriodNotify : public TFiscalPeriodPreChangeNotifier
{
public:
  explicit TDonationModuleFiscalPeriodNotify(TVantoDonationModule &module) : fModule(module) {}
  void PreChange(int newFiscalPeriod) override;

private:
  TVantoDonationModule &fModule;
};
