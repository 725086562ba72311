/*
 * Reads and writes the Donation module's settings through the connection's typed property getters
 * and setters, one property for each field of TDonationSettings. Save writes every property inside
 * one PgTransaction and calls Commit only after the last one is written. IsSetupComplete reloads
 * both code lists first, then requires each configured RC and COA code to be present in the
 * matching list.
 */
#include "Donation/VantoDonationSettings.h"

#include "Data/VantoConnection.h"
#include "Data/VantoListCodeTable.h"
#include "KivVCL/PgTransaction.h"

namespace VantoDonationSettings {

namespace {

// An empty code counts as missing and is never looked up. This way an unset property cannot pass.
bool HasCode(TVantoListCodeTable &codes, const QString &code) { return !code.isEmpty() && codes.FindCode(code); }

} // namespace

TDonationSettings Load(TVantoConnection &connection)
{
  TDonationSettings settings;
  settings.SuspenseRc = connection.GetStrProp(vpSuspenseRc);
  settings.SuspenseCoa = connection.GetStrProp(vpSuspenseCoa);
  settings.ClearingRc = connection.GetStrProp(vpClearingRc);
  settings.ClearingCoa = connection.GetStrProp(vpClearingCoa);
  settings.AssessmentCoa = connection.GetStrProp(vpAssessmentCoa);
  settings.AutoResolveRc = connection.GetStrProp(vpAutoResolveToGeneralRc);
  settings.AutoResolveCoa = connection.GetStrProp(vpAutoResolveToGeneralCoa);
  settings.PostInDetail = connection.GetBoolProp(vpPostInDetail);
  settings.AllowCombinedReceipts = connection.GetBoolProp(vpAllowCombinedReceipts);
  settings.ForcedReceipting = connection.GetBoolProp(vpForcedReceipting);
  settings.ForcedReceiptingInterval = connection.GetIntProp(vpForcedReceipting_Interval);
  return settings;
}

void Save(TVantoConnection &connection, const TDonationSettings &settings)
{
  // Commit is called only once all eleven properties have been set. If a setter throws, Commit is
  // never reached.
  PgTransaction transaction(connection.Pg());
  connection.SetStrProp(vpSuspenseRc, settings.SuspenseRc);
  connection.SetStrProp(vpSuspenseCoa, settings.SuspenseCoa);
  connection.SetStrProp(vpClearingRc, settings.ClearingRc);
  connection.SetStrProp(vpClearingCoa, settings.ClearingCoa);
  connection.SetStrProp(vpAssessmentCoa, settings.AssessmentCoa);
  connection.SetStrProp(vpAutoResolveToGeneralRc, settings.AutoResolveRc);
  connection.SetStrProp(vpAutoResolveToGeneralCoa, settings.AutoResolveCoa);
  connection.SetBoolProp(vpPostInDetail, settings.PostInDetail);
  connection.SetBoolProp(vpAllowCombinedReceipts, settings.AllowCombinedReceipts);
  connection.SetBoolProp(vpForcedReceipting, settings.ForcedReceipting);
  connection.SetIntProp(vpForcedReceipting_Interval, settings.ForcedReceiptingInterval);
  transaction.Commit();
}

bool IsSetupComplete(const TDonationSettings &settings, TVantoListCodeTable &rcs, TVantoListCodeTable &coas)
{
  // Both lists are refreshed first, so that codes added or removed since they were last loaded are
  // taken into account.
  rcs.Refresh();
  coas.Refresh();
  // The && chain stops at the first missing code. AssessmentCoa is checked against the COA list
  // only, because it has no RC of its own.
  return HasCode(rcs, settings.SuspenseRc) && HasCode(coas, settings.SuspenseCoa) && HasCode(rcs, settings.ClearingRc)
         && HasCode(coas, settings.ClearingCoa) && HasCode(rcs, settings.AutoResolveRc) && HasCode(coas, settings.AutoResolveCoa)
         && HasCode(coas, settings.AssessmentCoa);
}

} // namespace VantoDonationSettings
