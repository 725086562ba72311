#pragma once

#include <QStringList>

// The database-wide settings of Vanto, stored in the Property table under their member
// names without the "vp" prefix.
enum TVantoProp : int {
  vpManageUserScreenShown,
  vpPasswordExpirationEnabled,
  vpPasswordExpirationDays,
  vpContactIDSeed,
  vpTblBkUpIDSeed,
  vpLockDatabase,
  vpLockServer,
  vpUnlockServerCode,
  vpLastAudOrg,
  vpDefaultCountryID,
  vpMailingFromCountryID,
  vpNameEntryOrder,
  vpAddressEntryOrder,
  vpFiscalPeriodDiff,
  vpNumberFuturePeriodsAllowed,
  vpVANTOOpenPeriod,
  vpBaseCurrency,
  vpDefaultStaffAssessmentSchemeID,
  vpDefaultNonStaffAssessmentSchemeID,
  vpBatchIDSeed,
  vpDonationIDSeed,
  vpGiftIDSeed,
  vpReceiptIDSeed,
  vpAutoSupplyExchangeRate,
  vpEnforceValidRcCoa,
  vpDefaultStaffDonationCoa,
  vpDefaultNonStaffDonationCoa,
  vpAssessmentCoa,
  vpSuspenseRc,
  vpSuspenseCoa,
  vpClearingRc,
  vpClearingCoa,
  vpAutoResolveToGeneralRc,
  vpAutoResolveToGeneralCoa,
  vpPostInDetail,
  vpFiscalPeriod,
  vpAccountingAllowsBackPost,
  vpAllowCombinedReceipts,
  vpForcedReceipting,
  vpForcedReceipting_Interval,
  vpForcedReceipting_LastDate,
  vpForcedReceipting_LastPeriod,
  VantoPropCount
};

// Member names ("vpManageUserScreenShown", ...) and default texts, in member order.
const QStringList &VantoPropMemberNames();
const QStringList &VantoPropDefaults();
