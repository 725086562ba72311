#pragma once

class IGCMDatabase;
class TKivADOConnection;

// Applies the changes of country rows marked FormatApplied = 0 to the contacts that use
// those countries (recomputed by Contacts, which may be nullptr while there is no contact
// table), then marks the rows applied, all in one transaction.
void ApplyPendingFormatChanges(TKivADOConnection &connection, IGCMDatabase *contacts);
