/*
 * The Designee table component binds typed getters and setters to the row's columns. It refuses
 * deletes the rules forbid, and it audits the accounting defaults. DoEvent records the audited
 * values when an edit starts, and InternalPost compares them with the values being posted. It then
 * writes the audit records and the row in one transaction.
 */
#include "Designee/VantoDesigneeTable.h"

#include "Data/VantoConnection.h"
#include "Designee/VantoDesigneeAudit.h"
#include "Designee/VantoDesigneeRules.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"

namespace {

const QString ContactIDName = QStringLiteral("ContactID");
const QString ActiveDesigneeIDName = QStringLiteral("ActiveDesigneeID");
const QString RcCodeName = QStringLiteral("RcCode");
const QString CoaCodeName = QStringLiteral("DefaultDonationCoaCode");
const QString SchemeIDName = QStringLiteral("AssessmentSchemeID");
const QString TypeIDName = QStringLiteral("DesigneeTypeID");
const QString GlobalCodeName = QStringLiteral("GlobalDesigneeCode");

// Null for 0, so that "none" is stored as no value.
QVariant IDOrNull(int id) { return id == 0 ? QVariant() : QVariant(id); }

} // namespace

TVantoDesigneeTable::TVantoDesigneeTable() : TVantoTable(tiDesignee)
{
  SetFieldSpellings(FieldSpellings()
                    + QStringList{ActiveDesigneeIDName, ContactIDName, RcCodeName, CoaCodeName, SchemeIDName, TypeIDName, GlobalCodeName,
                                  QStringLiteral("Creator"), QStringLiteral("CreatedDate"), QStringLiteral("Editor"),
                                  QStringLiteral("LastUpdate")});
}

int TVantoDesigneeTable::GetContactID() const { return FieldByName(ContactIDName).AsInteger(); }

int TVantoDesigneeTable::GetActiveDesigneeID() const { return FieldByName(ActiveDesigneeIDName).AsInteger(); }

void TVantoDesigneeTable::SetActiveDesigneeID(int designeeID) { FieldByName(ActiveDesigneeIDName).SetValue(designeeID); }

QString TVantoDesigneeTable::GetRcCode() const { return FieldByName(RcCodeName).AsString(); }

void TVantoDesigneeTable::SetRcCode(const QString &code) { FieldByName(RcCodeName).SetValue(code); }

QString TVantoDesigneeTable::GetDefaultDonationCoaCode() const { return FieldByName(CoaCodeName).AsString(); }

void TVantoDesigneeTable::SetDefaultDonationCoaCode(const QString &code) { FieldByName(CoaCodeName).SetValue(code); }

int TVantoDesigneeTable::GetAssessmentSchemeID() const { return FieldByName(SchemeIDName).AsInteger(); }

void TVantoDesigneeTable::SetAssessmentSchemeID(int schemeID) { FieldByName(SchemeIDName).SetValue(IDOrNull(schemeID)); }

int TVantoDesigneeTable::GetDesigneeTypeID() const { return FieldByName(TypeIDName).AsInteger(); }

void TVantoDesigneeTable::SetDesigneeTypeID(int typeID) { FieldByName(TypeIDName).SetValue(IDOrNull(typeID)); }

QString TVantoDesigneeTable::GetGlobalDesigneeCode() const { return FieldByName(GlobalCodeName).AsString(); }

void TVantoDesigneeTable::SetGlobalDesigneeCode(const QString &code) { FieldByName(GlobalCodeName).SetValue(code); }

void TVantoDesigneeTable::DoEvent(TKivDataSetEvent event)
{
  // The check runs before the base handler and throws when it refuses, so the base delete handling
  // never starts for a refused delete.
  if (event == TKivDataSetEvent::BeforeDelete)
    VantoDesigneeRules::CheckDeletion(GetID());
  TVantoTable::DoEvent(event);
  // The snapshot is taken after the base handler has put the row into edit, so it holds the values
  // before any change. Inserts take no snapshot.
  if (event == TKivDataSetEvent::AfterEdit) {
    fEditStart.clear();
    for (const QString &column : VantoDesigneeAudit::AuditedColumns())
      fEditStart << FieldByName(column).Value();
  }
}

void TVantoDesigneeTable::InternalPost()
{
  QList<VantoDesigneeAudit::TChange> changes;
  // Only edits are audited; a new row yields no changes.
  if (State() == dsEdit) {
    QVariantList now;
    for (const QString &column : VantoDesigneeAudit::AuditedColumns())
      now << FieldByName(column).Value();
    changes = VantoDesigneeAudit::ChangesOf(fEditStart, now);
  }
  {
    // The audit rows and the row stand or fall together. The row is written last, so a
    // failure never leaves the component's copy ahead of the database.
    PgTransaction transaction(VantoConnection()->Pg());
    VantoDesigneeAudit::WriteChanges(*VantoConnection(), GetID(), GetContactID(), changes);
    TVantoTable::InternalPost();
    transaction.Commit();
  }
  // The message is shown only after the commit, and only when something was logged.
  if (!changes.isEmpty())
    KivUi().ShowMessage(QString(), VantoDesigneeAudit::LoggedMessage());
}
