/*
 * Shows the journal report of a batch in a new report form, either on its own or right after
 * posting the batch.
 */
#include "Donation/Widgets/VantoJournalReport.h"

#include "Donation/VantoBatchReport.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoPosting.h"
#include "Donation/VantoReportData.h"
#include "Donation/Widgets/VantoReportFrm.h"
#include "KivVCL/KivDataSet.h"

TVantoReportForm *ShowJournalReport(TVantoConnection &connection, int batchID)
{
  auto *form = new TVantoReportForm;
  // If building or showing the report throws, the form is deleted before the error passes on, so
  // callers only ever get a shown form.
  try {
    form->ShowReport(VantoBatchReport::JournalReportTitle(), VantoBatchReport::JournalReportHeader(connection, batchID),
                     VantoBatchReport::JournalReportData(connection, batchID));
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}

TVantoReportForm *PostBatchAndShowJournal(TVantoDonationModule &module, int batchID)
{
  // Posting comes first; if it throws, no report form is created.
  VantoPosting::PostBatch(module, batchID);
  return ShowJournalReport(*module.Connection(), batchID);
}
