#pragma once

#include <QStringList>
#include <functional>

class TKivADOConnection;
class TVantoConnection;

// The Contact module's SQL objects besides Country: the seven list tables, ContactTracker,
// ContactChangeLog, Contact with its indexes and triggers, ContactView, the contact ID
// functions and the reserved contacts.
namespace VantoContactSchema {

// The advisory lock (class, object) that writers of ContactTracker hold from the moment
// they draw a tracker ID until their transaction ends, and that a reader of the tracker
// takes shared, so that it never sees a later ID committed before an earlier one.
constexpr int TrackerLockClass = 74660;
constexpr int TrackerLockObject = 1;

QStringList ListAndLogTablesSql();
QStringList ContactTableSql();
QStringList ContactIndexesSql();
QStringList ContactTriggerSql();
QString ContactViewSql();
QStringList ContactIdFunctionsSql();

// Runs the steps above in order, showing Captions through Step (may be empty).
void CreateContactObjects(TKivADOConnection &connection, const std::function<void(const QString &)> &step);
// Adds contacts 1 to 4 (organisations named by the translated reserved names) with their
// explicit IDs, the derived names computed as for any organisation, and every address in
// the default country; no ID is drawn from the contact counter.
void InsertReservedContacts(TVantoConnection &connection);

} // namespace VantoContactSchema
