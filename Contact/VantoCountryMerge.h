#pragma once

#include "KivGCM/KivGCMCountryMerge.h"

class IGCMDatabase;
class TKivADOConnection;

// Merges country data (a file the user chose, or the shipped data) into the Country table
// in one transaction: all of it is stored or, on any failure, none of it. Then applies the
// pending format changes to the contacts (Contacts may be nullptr while there is no
// contact table). Answers what the merge changed.
TGCMCountryMergePlan UpdateCountriesFrom(TKivADOConnection &connection, const QList<TGCMCountryRow> &update,
                                         IGCMDatabase *contacts);
