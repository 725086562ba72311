#pragma once

class IGCMDatabase;
class TVantoConnection;
class TVantoCountryTable;

// Applies the changes of country rows marked FormatApplied = 0 to the contacts that use
// those countries (recomputed by Contacts, which may be nullptr while there is no contact
// table), then marks the rows applied, all in one transaction.
void ApplyPendingFormatChanges(TVantoConnection &connection, IGCMDatabase *contacts);
// The same on the rows Table holds: it must have read them since the last change by
// anyone else (as after its own change); a closed table is read first.
void ApplyPendingFormatChanges(TVantoCountryTable &table, IGCMDatabase *contacts);
