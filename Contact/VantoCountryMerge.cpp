#include "Contact/VantoCountryMerge.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoCountryRows.h"
#include "KivVCL/KivADOConnection.h"
#include "KivVCL/PgTransaction.h"

TGCMCountryMergePlan UpdateCountriesFrom(TKivADOConnection &connection, const QList<TGCMCountryRow> &update,
                                         IGCMDatabase *contacts)
{
  TGCMCountryMergePlan plan;
  {
    PgTransaction transaction(connection.Pg());
    plan = PlanCountryMerge(VantoCountryRows::ReadAll(connection), update);
    for (const TGCMCountryRecord &record : std::as_const(plan.Inserts))
      VantoCountryRows::InsertRecord(connection, record);
    for (const TGCMCountryRecord &record : std::as_const(plan.Updates))
      VantoCountryRows::UpdateRecord(connection, record);
    VantoCountryRows::MarkObsolete(connection, plan.MarkObsolete);
    transaction.Commit();
  }
  ApplyPendingFormatChanges(connection, contacts);
  return plan;
}
