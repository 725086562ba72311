#pragma once

#include "KivGCM/KivGCMCountryRecord.h"

#include <QHash>

// Keeps a country row's flags while it is edited: the IsCustom flags follow a reference
// (the shipped data, or the update being merged), FormatApplied drops to 0 when an edited
// row's customisable values change, and a changed format must pass the store check.
class TCountryInfoExHelper
{
public:
  // With the shipped data as the reference.
  TCountryInfoExHelper();
  explicit TCountryInfoExHelper(const QList<TGCMCountryRow> &reference);

  // After edit: remembers the customisable values the row had.
  void AfterEdit(const TGCMCountryRecord &record);
  // After insert: remembers the new row's (empty) values and marks it made locally.
  void AfterInsert(TGCMCountryRecord &record);
  // Before post: checks every format that changed (failing with the store check's message),
  // then sets FormatApplied and the six IsCustom flags. Answers whether any flag changed.
  bool BeforePost(TGCMCountryRecord &record, bool inserting) const;

  // The reference row of CountryID, or nullptr.
  const TGCMCountryRow *ReferenceRow(int countryID) const;

private:
  QList<TGCMCountryRow> fReference;
  QHash<int, qsizetype> fIndex;
  TGCMCountryRow fRemembered;
};
