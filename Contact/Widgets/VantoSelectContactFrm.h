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
class TVantoContactSearchCache;

// "Please Select a Contact...": the contacts whose words match what the user types in the
// Name and Address boxes, best first, searched while typing. OK answers the chosen contact.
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

  QLineEdit *NameEdit() const { return fNameEdit; }
  QLineEdit *AddressEdit() const { return fAddressEdit; }
  QCheckBox *NarrowCheck() const { return fNarrowCheck; }
  QSpinBox *DisplayTopSpin() const { return fDisplayTopSpin; }
  QTreeWidget *ResultList() const { return fResultList; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }
  QAction *ExpandSearchAction() const { return fExpandSearchAction; }
  // Searches run so far.
  int SearchCount() const { return fSearchCount; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void TextChanged();
  void Tick();

  TVantoContactSearchCache *fCache;
  QLabel *fNameLabel, *fAddressLabel, *fDisplayTopLabel;
  QLineEdit *fNameEdit, *fAddressEdit;
  QCheckBox *fNarrowCheck;
  QSpinBox *fDisplayTopSpin;
  QTreeWidget *fResultList;
  QPushButton *fOKBtn, *fCancelBtn;
  QAction *fExpandSearchAction;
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
