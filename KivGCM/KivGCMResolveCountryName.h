#pragma once

#include <QString>

class ICountryTable;

// The CountryID meant by a typed country name: the row whose Description equals it, else
// the row whose Code equals it (both without regard to case), else the answer given for
// the same name earlier in this run, else the user's choice through the "Find %s" question,
// which is remembered. An empty name gives Fallback. A cancelled question is a silent abort.
int ResolveCountryName(ICountryTable &table, const QString &typedName, int fallbackCountryID);

// Forgets the remembered answers.
void ForgetResolvedCountryNames();
