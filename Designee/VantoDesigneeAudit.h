#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TVantoConnection;

// The audit of a designee's accounting defaults: a change of ActiveDesigneeID, RcCode or
// AssessmentSchemeID is written to the auditor's log (kind 7, "Designee Change", area
// "Contact") and as a ContactChangeLog row of the designee's contact.
namespace VantoDesigneeAudit {

// The audited columns, in the order of their values in Audited.
const QStringList &AuditedColumns();

struct TChange {
  QString Column;
  QVariant OldValue, NewValue;
};

// The audited columns whose values differ between Before and After (both in the order of
// AuditedColumns).
QList<TChange> ChangesOf(const QVariantList &before, const QVariantList &after);

// Writes both records of each change, inside the caller's transaction.
void WriteChanges(TVantoConnection &connection, int designeeID, int contactID, const QList<TChange> &changes);

// The message shown once changes were written.
QString LoggedMessage();

} // namespace VantoDesigneeAudit
