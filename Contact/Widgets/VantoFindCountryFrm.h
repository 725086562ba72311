#pragma once

#include "KivGCM/IGCMFindCountryPrompt.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Find %s": the user picks the country meant by a typed name from a drop-down list.
class TVantoFindCountryForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  TVantoFindCountryForm(const QString &typedName, const QList<KivGCMCountryLookup::TCountryPickEntry> &choices, int preselected,
                        QWidget *parent = nullptr);

  QComboBox *CountryCombo() const { return fCountryCombo; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }
  // The chosen CountryID.
  int CountryID() const;

private:
  QLabel *fPromptLabel;
  QComboBox *fCountryCombo;
  QPushButton *fOKBtn, *fCancelBtn;
};

// The widgets layer's answer to the "Find %s" question. Installed by the program.
class TVantoFindCountryPrompt : public IGCMFindCountryPrompt
{
public:
  bool Execute(const QString &typedName, const QList<KivGCMCountryLookup::TCountryPickEntry> &choices, int preselected,
               int &countryID) override;
};
