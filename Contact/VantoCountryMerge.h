#pragma once

#include "KivGCM/KivGCMCountryMerge.h"

class IGCMDatabase;
class TVantoConnection;

// Merges country data (a file the user chose, or the shipped data) into the Country table
// in one transaction: all of it is stored or, on any failure, none of it. New rows go in
// with one statement; changed rows are posted through the table component, so that a row
// another user changed since the merge read it fails the merge. The other components of
// the table hear of the merge. Then applies the pending format changes to the contacts
// (Contacts may be nullptr while there is no contact table). Answers what the merge changed.
TGCMCountryMergePlan UpdateCountriesFrom(TVantoConnection &connection, const QList<TGCMCountryRow> &update,
                                         IGCMDatabase *contacts);
