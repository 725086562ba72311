#pragma once

#include "KivVCL/KivStringItems.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <optional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The pick-list editor: a sorted list of texts, each with an optional ID, from which the
// user picks one, and in which the user adds, renames and deletes entries.
class TKivPickForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  explicit TKivPickForm(QWidget *parent = nullptr);

  QListWidget *ListBox1;
  QPushButton *BitBtn4;  // OK
  QPushButton *BitBtn5;  // Cancel
  QAction *AddAction;
  QAction *ModifyAction;
  QAction *DeleteAction;
  QPushButton *BitBtn1;
  QPushButton *BitBtn2;
  QPushButton *BitBtn3;

  void SetItems(const TKivStringItems &items);
  // The entries in the order shown.
  TKivStringItems Items() const;
  // Selects the entry whose text is Text; nothing when there is none.
  void SelectText(const QString &text);
  QListWidgetItem *SelectedItem() const;

protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void AddActionExecute();
  void ModifyActionExecute();
  void DeleteActionExecute();
  void UpdateActions();
};

// Shows the editor over List, titled Caption unless that is empty, with the entry Preselect
// selected. List is replaced by the editor's entries either way; closed with OK and an
// entry selected, Chosen becomes its text. True when closed with OK.
bool ExecutePickForm(const QString &caption, TKivStringItems &list, std::optional<QString> preselect, QString &chosen);
// Shows the editor over List with the entry Current selected. Chosen becomes the selected
// entry's text when the editor is closed with OK, otherwise Current. List is replaced by
// the editor's entries either way, so edits made before a cancel are kept.
void PickFromList(TKivStringItems &list, const QString &current, QString &chosen);
// Shows the editor over List with nothing selected, titled Caption unless that is empty.
// List is replaced by the editor's entries; true when closed with OK.
bool EditListDialog(TKivStringItems &list, const QString &caption);
