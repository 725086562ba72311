/*
 * Plans the merge from the rows the table holds. Inside a TVantoCountryUpdate it bulk-inserts the
 * new rows, posts each changed row, and marks each obsolete row by posting it again with Obsolete
 * set. Commit is reached only if no step threw. Pending format changes are applied after that
 * scope closes.
 */
#include "Contact/VantoCountryMerge.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoCountryUpdate.h"

TGCMCountryMergePlan UpdateCountriesFrom(TVantoConnection &connection, const QList<TGCMCountryRow> &update,
                                         IGCMDatabase *contacts)
{
  TVantoCountryTable table(connection);
  TGCMCountryMergePlan plan;
  {
    TVantoCountryUpdate merge(table);
    plan = PlanCountryMerge(table.Records(), update);
    table.InsertRecords(plan.Inserts);
    for (const TGCMCountryRecord &record : std::as_const(plan.Updates))
      table.UpdateRecord(record);
    for (int countryID : std::as_const(plan.MarkObsolete)) {
      table.FindIDOrFail(countryID);
      TGCMCountryRecord record = table.Record();
      record.Obsolete = true;
      table.UpdateRecord(record);
    }
    merge.Commit();
  }
  ApplyPendingFormatChanges(table, contacts);
  return plan;
}
