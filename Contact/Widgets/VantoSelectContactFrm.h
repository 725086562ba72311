#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <QElapsedTimer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;
class TContactPointList;
class TVantoContactModule;
class TVantoContactSearchCache;
struct TContactSearchHit;
struct TDuplicateSearch;

// "Please Select a Contact...": the contacts whose words match what the user types in the
// Name and Address boxes, best first, searched while typing, each row with an icon of its
// rank. OK answers the chosen contact. With the contact module given, the list's actions
// (also its context menu) edit or view, delete and create contacts as the user's rights
// allow; editing, viewing and creating need the contact window and stay hidden without it.
class TVantoSelectContactForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  explicit TVantoSelectContactForm(TVantoContactSearchCache *cache, QWidget *parent = nullptr);

  void SetInitialName(const QString &name);
  // Contacts never listed.
  void SetExcluded(const QList<int> &contactIDs) { fExcluded = contactIDs; }
  // Contacts ranked below are not listed.
  void SetMinRank(int rank) { fMinRank = rank; }
  // Selects the first row after each search.
  void SetSelectFirst(bool value) { fSelectFirst = value; }
  // The ContactID of the selected row, 0 when none is.
  int SelectedContactID() const;
  // Searches at once (forced: the cache is brought up to date first).
  void SearchNow(bool forced);
  // The module whose rights, deletion and contact window the actions use.
  void SetContactModule(TVantoContactModule *module);
  // For picking: no New Contact and no Delete.
  void HideNewAndDelete();
  // Lists the results of a search made elsewhere, with the search boxes hidden and the two
  // lines that explain the list shown ("Potential duplicate alert.").
  void ShowDuplicates(const TDuplicateSearch &search);
  // Enables and names the actions after the selection and the user's rights.
  void UpdateActions();

  QLineEdit *NameEdit() const { return fNameEdit; }
  QLineEdit *AddressEdit() const { return fAddressEdit; }
  QCheckBox *NarrowCheck() const { return fNarrowCheck; }
  QSpinBox *DisplayTopSpin() const { return fDisplayTopSpin; }
  QTreeWidget *ResultList() const { return fResultList; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }
  QAction *ExpandSearchAction() const { return fExpandSearchAction; }
  QAction *EditContactAction() const { return fEditContactAction; }
  QAction *NewContactAction() const { return fNewContactAction; }
  QAction *DeleteAction() const { return fDeleteAction; }
  QLabel *ExplanationLabel() const { return fExplanationLabel; }
  // Searches run so far.
  int SearchCount() const { return fSearchCount; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void TextChanged();
  void Tick();
  void ListHits(const QList<TContactSearchHit> &hits);
  bool Allowed(const QString &screen) const;
  void EditContact();
  void DeleteContact();

  TVantoContactSearchCache *fCache;
  TVantoContactModule *fModule = nullptr;
  QLabel *fNameLabel, *fAddressLabel, *fDisplayTopLabel, *fExplanationLabel;
  QLineEdit *fNameEdit, *fAddressEdit;
  QCheckBox *fNarrowCheck;
  QSpinBox *fDisplayTopSpin;
  QTreeWidget *fResultList;
  QLabel *fSearchingPanel; // shown over the list while a search runs
  QPushButton *fOKBtn, *fCancelBtn;
  QAction *fExpandSearchAction, *fEditContactAction, *fNewContactAction, *fDeleteAction;
  QWidget *fSearchBoxes;
  bool fNewAndDeleteHidden = false;
  QTimer *fTimer;
  QElapsedTimer fSinceChange;
  qint64 fLastSearchMs = 0;
  QString fSearchedName, fSearchedAddress;
  QList<int> fExcluded;
  int fMinRank = 0;
  bool fSelectFirst = true;
  int fSearchCount = 0;
};

// Lets the user pick a contact; answers 0 when the user cancels.
int PickContact(TVantoContactSearchCache &cache, const QString &caption, const QString &initialName, const QList<int> &excluded);
// "Potential duplicate alert.": lists the likely duplicates of a new contact; answers the
// existing contact the user chose, 0 to keep the new one.
int ShowDuplicateAlert(TVantoContactModule &module, const TDuplicateSearch &search);
