#pragma once

#include "KivGCM/IGCMDatabase.h"

#include <QStringList>

#include <array>

class TKivADOConnection;

// The six lookup lists of the contact module: the titles, spouse titles, family names,
// suffixes, cities and states/provinces that contacts use, each sorted without regard to
// case and holding each text once. Filled at connect; a saved contact adds its texts.
class TVantoContactLookupLists
{
public:
  // Reads every list from Contact (the cities and states of all three addresses).
  void Fill(TKivADOConnection &connection);
  void Clear();
  const QStringList &List(TGCMLookupList list) const { return fLists[size_t(list)]; }
  // Adds Text at its place unless the list holds it already (in any case); an empty text
  // is no choice and is left out.
  void Add(TGCMLookupList list, const QString &text);

private:
  std::array<QStringList, GCMLookupListCount> fLists;
};
