/*
 * Reads the three period settings from the connection and derives or checks a batch's fiscal
 * period from them. A period index counts months as year times 12 plus month minus 1.
 */
#include "Donation/VantoBatchPeriod.h"

#include "Accounting/VantoPeriods.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivError.h"

TFiscalPeriodRules TFiscalPeriodRules::Read(TVantoConnection &connection)
{
  TFiscalPeriodRules rules;
  rules.FiscalPeriodDiff = connection.GetIntProp(vpFiscalPeriodDiff);
  rules.AllowsBackPost = connection.GetBoolProp(vpAccountingAllowsBackPost);
  rules.FiscalPeriod = connection.GetIntProp(vpFiscalPeriod);
  return rules;
}

TBatchFiscalPeriod AssignBatchFiscalPeriod(const QDate &transactionDate, const TFiscalPeriodRules &rules)
{
  Check(transactionDate.isValid(), QStringLiteral("Internal Error: TransactionDate not set."));
  int period = PeriodOfDate(transactionDate) + rules.FiscalPeriodDiff;
  // Without back-posting, a period earlier than the current fiscal period is raised to it.
  if (!rules.AllowsBackPost && period < rules.FiscalPeriod)
    period = rules.FiscalPeriod;
  // For example, index 1202 gives month 1202 % 12 + 1 = 3 and year 1202 / 12 = 100.
  return {period % 12 + 1, period / 12};
}

bool BatchPeriodNeedsReassignment(const TBatchFiscalPeriod &period, const TFiscalPeriodRules &rules)
{
  // A zero in either part counts as no period.
  if (period.Period == 0 || period.Year == 0)
    return true;
  return !rules.AllowsBackPost && period.Index() < rules.FiscalPeriod;
}
