#pragma once

#include "Contact/Widgets/VantoContactInfoTab.h"
#include "Donor/VantoDonorTable.h"
#include "KivVCL/KivFieldDataLink.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TVantoDonorModule;

// The "Donor" tab of the contact window: whether the donor is active and where its activity
// is redirected, its relation group, and its global donor code. It shows for donors only,
// loads when it becomes the visible page and follows the donors' change channel.
class TVantoDonorContactInfoTabFrame : public TVantoContactInfoTab
{
  Q_OBJECT

public:
  // PickContact lets the user pick a contact (caption, contacts left out; 0: cancelled).
  using TPickContact = std::function<int(const QString &caption, const QList<int> &excluded)>;
  TVantoDonorContactInfoTabFrame(TVantoDonorModule *module, TPickContact pickContact, QWidget *parent = nullptr);

  QList<QAction *> ContactActions() override { return {fMakeDonorAction}; }

  QCheckBox *ActiveCheck() const { return fActiveCheck; }
  QLabel *ActiveDonorLink() const { return fActiveDonorLink; }
  QPushButton *RedirectBtn() const { return fRedirectBtn; }
  QPushButton *AddBtn() const { return fAddBtn; }
  QPushButton *RemoveBtn() const { return fRemoveBtn; }
  QPushButton *RemoveAllBtn() const { return fRemoveAllBtn; }
  QTreeWidget *RelatedList() const { return fRelatedList; }
  QLineEdit *GlobalDonorCodeEdit() const { return fGlobalDonorCodeEdit; }
  QAction *MakeDonorAction() const { return fMakeDonorAction; }

protected:
  QString TabCaption() override;
  TKivTable &Table() override { return fDonor; }
  // Shows the tab for a donor and loads it once it is the visible page.
  void Reevaluate() override;
  void Load() override;

private:
  bool IsDonor();
  void FillRelatedList();
  void UpdateControls();
  bool CanChange();
  int DonorID() const { return ContactID(); }
  // Runs a changing action; a failure or an aborted question reloads what is stored.
  void RunAction(const std::function<void()> &action);

  void ActiveClicked(bool checked);
  void Redirect();
  void AddRelated();
  void RemoveSelected();
  void RemoveAll();
  void RelatedItemChanged(QTreeWidgetItem *item, int column);
  void MakeDonor();

  TVantoDonorModule *fModule;
  TPickContact fPickContact;
  TVantoDonorTable fDonor;
  TKivFieldDataLink fCodeLink;
  bool fFilling = false;
  QGroupBox *fActivationGroup, *fRelatedGroup, *fCodeGroup;
  QCheckBox *fActiveCheck;
  QLabel *fRedirectLbl, *fActiveDonorLink;
  QPushButton *fRedirectBtn, *fAddBtn, *fRemoveBtn, *fRemoveAllBtn;
  QTreeWidget *fRelatedList;
  QLineEdit *fGlobalDonorCodeEdit;
  QAction *fMakeDonorAction;
};
