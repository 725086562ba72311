/*
 * Gives typed access to the Donor table's fields by name and fills a new row's pointers before the
 * row is posted.
 */
#include "Donor/VantoDonorTable.h"

namespace {

const QString ContactIDName = QStringLiteral("ContactID");
const QString ActiveDonorIDName = QStringLiteral("ActiveDonorID");
const QString RelatedDonorIDName = QStringLiteral("RelatedDonorID");
const QString GlobalDonorCodeName = QStringLiteral("GlobalDonorCode");

} // namespace

TVantoCoreDonorTable::TVantoCoreDonorTable() : TVantoTable(tiDonor)
{
  // Adds the Donor columns to the spellings the base table already knows.
  SetFieldSpellings(FieldSpellings() + QStringList{ContactIDName, ActiveDonorIDName, RelatedDonorIDName, GlobalDonorCodeName});
}

int TVantoCoreDonorTable::GetContactID() const { return FieldByName(ContactIDName).AsInteger(); }

int TVantoCoreDonorTable::GetActiveDonorID() const { return FieldByName(ActiveDonorIDName).AsInteger(); }

void TVantoCoreDonorTable::SetActiveDonorID(int donorID) { FieldByName(ActiveDonorIDName).SetValue(donorID); }

int TVantoCoreDonorTable::GetRelatedDonorID() const { return FieldByName(RelatedDonorIDName).AsInteger(); }

QString TVantoCoreDonorTable::GetGlobalDonorCode() const { return FieldByName(GlobalDonorCodeName).AsString(); }

void TVantoCoreDonorTable::SetGlobalDonorCode(const QString &code) { FieldByName(GlobalDonorCodeName).SetValue(code); }

void TVantoDonorTable::DoEvent(TKivDataSetEvent event)
{
  // A donor posted without ActiveDonorID or RelatedDonorID, as MakeDonor posts it, gets its own ID
  // in both. It starts active and alone, as the NOT NULL columns and the trigger require, and then
  // the base handling runs.
  if (event == TKivDataSetEvent::BeforePost)
    for (const QString &name : {ActiveDonorIDName, RelatedDonorIDName})
      if (FieldByName(name).IsNull())
        FieldByName(name).SetValue(GetID());
  TVantoCoreDonorTable::DoEvent(event);
}
