#pragma once

#include "KivGCM/KivGCMCountryLookup.h"

// The question "Find %s": the user picks the country meant by a typed name from a sorted
// drop-down list of all countries. The widgets layer installs the dialog; headless code
// gets a silent prompt that answers "cancelled".
class IGCMFindCountryPrompt
{
public:
  virtual ~IGCMFindCountryPrompt() = default;
  // Choices are sorted; Preselected is the index of the entry nearest TypedName. True when
  // closed with OK, and CountryID then holds the chosen country.
  virtual bool Execute(const QString &typedName, const QList<KivGCMCountryLookup::TCountryPickEntry> &choices,
                       int preselected, int &countryID) = 0;
};

IGCMFindCountryPrompt &GCMFindCountryPrompt();
// Installs Prompt (nullptr restores the silent default).
void SetGCMFindCountryPrompt(IGCMFindCountryPrompt *prompt);
