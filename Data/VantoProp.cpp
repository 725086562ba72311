/*
 * Keeps one member name and one default text for each TVantoProp member, in a table in enum order,
 * and serves the two columns as string lists that are built once. The static_assert catches a
 * table whose length differs from VantoPropCount, but not two rows swapped. A row's position must
 * therefore match its member's enum value, since callers index both lists by that value.
 */
#include "Data/VantoProp.h"

namespace {

// A row of Definitions: the member name as written in TVantoProp, and that setting's default text.
struct PropDef {
  const char *member;
  const char *defaultText;
};

// In TVantoProp order.
constexpr PropDef Definitions[] = {
    {"vpManageUserScreenShown", "0"},
    {"vpPasswordExpirationEnabled", "0"},
    {"vpPasswordExpirationDays", "30"},
    {"vpContactIDSeed", "1000"},
    {"vpTblBkUpIDSeed", "1000"},
    {"vpLockDatabase", "1"},
    {"vpLockServer", "0"},
    {"vpUnlockServerCode", ""},
    {"vpLastAudOrg", ""},
    {"vpDefaultCountryID", "0"},
    {"vpMailingFromCountryID", "0"},
    {"vpNameEntryOrder", "1, 2, 3, 4, 5"},
    {"vpAddressEntryOrder", "1, 2, 3, 4, 5"},
    {"vpFiscalPeriodDiff", "0"},
    {"vpNumberFuturePeriodsAllowed", "1"},
    {"vpVANTOOpenPeriod", "0"},
    {"vpBaseCurrency", ""},
    {"vpDefaultStaffAssessmentSchemeID", "0"},
    {"vpDefaultNonStaffAssessmentSchemeID", "0"},
    {"vpBatchIDSeed", "1000"},
    {"vpDonationIDSeed", "1000"},
    {"vpGiftIDSeed", "1000"},
    {"vpReceiptIDSeed", "1000"},
    {"vpAutoSupplyExchangeRate", "0"},
    {"vpEnforceValidRcCoa", "1"},
    {"vpDefaultStaffDonationCoa", ""},
    {"vpDefaultNonStaffDonationCoa", ""},
    {"vpAssessmentCoa", ""},
    {"vpSuspenseRc", ""},
    {"vpSuspenseCoa", ""},
    {"vpClearingRc", ""},
    {"vpClearingCoa", ""},
    {"vpAutoResolveToGeneralRc", ""},
    {"vpAutoResolveToGeneralCoa", ""},
    {"vpPostInDetail", "0"},
    {"vpFiscalPeriod", "0"},
    {"vpAccountingAllowsBackPost", "1"},
    {"vpAllowCombinedReceipts", "1"},
    {"vpForcedReceipting", "1"},
    {"vpForcedReceipting_Interval", "1"},
    {"vpForcedReceipting_LastDate", "0"},
    {"vpForcedReceipting_LastPeriod", "0"},
};
static_assert(std::size(Definitions) == VantoPropCount, "one definition per TVantoProp member");

// The pointer to a member selects which column the same loop reads. &PropDef::member gives
// "vpManageUserScreenShown", ... and &PropDef::defaultText gives "0", ... The texts are read as
// Latin-1, so they must stay within that character set.
QStringList Column(const char *PropDef::*field)
{
  QStringList values;
  for (const PropDef &definition : Definitions)
    values << QString::fromLatin1(definition.*field);
  return values;
}

} // namespace

const QStringList &VantoPropMemberNames()
{
  // The function-local static is built on first call and shared afterwards; entry i belongs to the
  // TVantoProp member of value i.
  static const QStringList names = Column(&PropDef::member);
  return names;
}

const QStringList &VantoPropDefaults()
{
  static const QStringList defaults = Column(&PropDef::defaultText);
  return defaults;
}
