#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class TVantoConnection;
class TVantoDesigneeTable;

// A designee's accounting defaults, type, redirection and global code, edited on the
// current row of a designee table: a choice puts the row in edit state, the owner posts.
// The reserved designees and a user without the right see the values only.
class TVantoDesigneeDetailsFrame : public TKivTranslatableFrame
{
  Q_OBJECT

public:
  explicit TVantoDesigneeDetailsFrame(QWidget *parent = nullptr);

  // Fills the lists from Connection and shows Table's current row.
  void SetTable(TVantoDesigneeTable *table, TVantoConnection *connection, bool canEdit);
  // Shows the current row again (after a move, a save or a cancel).
  void ShowRow();

  QComboBox *RcCombo() const { return fRcCombo; }
  QComboBox *CoaCombo() const { return fCoaCombo; }
  QComboBox *SchemeCombo() const { return fSchemeCombo; }
  QComboBox *TypeCombo() const { return fTypeCombo; }
  QComboBox *RedirectCombo() const { return fRedirectCombo; }
  QLineEdit *GlobalCodeEdit() const { return fGlobalCodeEdit; }
  // Called after a choice changed the row.
  std::function<void()> OnChanged;

private:
  void Changed();
  void FillLists();
  // "Edit Values...": the designee types in the list editor.
  void EditTypes();

  TVantoDesigneeTable *fTable = nullptr;
  TVantoConnection *fConnection = nullptr;
  bool fCanEdit = false;
  bool fShowing = false;
  QComboBox *fRcCombo, *fCoaCombo, *fSchemeCombo, *fTypeCombo, *fRedirectCombo;
  QLineEdit *fGlobalCodeEdit;
  QAction *fEditTypesAction;
};
