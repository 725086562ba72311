/*
 * Edits the accounting defaults, type, redirection and global code on a designee table's current
 * row. SetTable stores the table and connection, fills every list and shows the row. ShowRow
 * copies field values into the widgets under the fShowing flag, while Changed copies every widget
 * back into the row, starting an edit if needed, and then calls OnChanged. Posting is left to the
 * owner. EditTypes refills the type list after the list editor changes it.
 */
#include "Designee/Widgets/VantoDesigneeDetailsFrm.h"

#include "Data/VantoConnection.h"
#include "Designee/VantoDesigneeRules.h"
#include "Designee/VantoDesigneeTable.h"
#include "Designee/Widgets/VantoDesigneeCombos.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using namespace VantoDesigneeCombos;

TVantoDesigneeDetailsFrame::TVantoDesigneeDetailsFrame(QWidget *parent)
    : TKivTranslatableFrame(parent), fRcCombo(new QComboBox), fCoaCombo(new QComboBox), fSchemeCombo(new QComboBox),
      fTypeCombo(new QComboBox), fRedirectCombo(new QComboBox), fGlobalCodeEdit(new QLineEdit),
      fEditTypesAction(new QAction(tr("Edit Values..."), this))
{
  setObjectName(QStringLiteral("VantoDesigneeDetailsFrame"));
  const QList<std::pair<QWidget *, const char *>> named = {
      {fRcCombo, "RcCombo"},     {fCoaCombo, "CoaCombo"},           {fSchemeCombo, "SchemeCombo"},
      {fTypeCombo, "TypeCombo"}, {fRedirectCombo, "RedirectCombo"}, {fGlobalCodeEdit, "GlobalCodeEdit"}};
  for (const auto &[widget, name] : named)
    widget->setObjectName(QString::fromLatin1(name));
  auto *layout = new QFormLayout(this);
  layout->addRow(tr("Responsibility Center"), fRcCombo);
  layout->addRow(tr("Default Donation COA"), fCoaCombo);
  layout->addRow(tr("Assessment Scheme"), fSchemeCombo);
  layout->addRow(tr("Designee Type"), fTypeCombo);
  layout->addRow(tr("Redirect Designations to"), fRedirectCombo);
  layout->addRow(tr("Global Designee Code"), fGlobalCodeEdit);
  // textEdited, unlike textChanged, fires only when the user types, so the setText in ShowRow does
  // not reach Changed. The combos rely on fShowing and signal blocking instead.
  for (QComboBox *combo : {fRcCombo, fCoaCombo, fSchemeCombo, fTypeCombo, fRedirectCombo})
    KivConnect(combo, &QComboBox::currentIndexChanged, this, &TVantoDesigneeDetailsFrame::Changed);
  KivConnect(fGlobalCodeEdit, &QLineEdit::textEdited, this, &TVantoDesigneeDetailsFrame::Changed);
  fEditTypesAction->setObjectName(QStringLiteral("EditTypesAction"));
  KivTranslatableProps = {QStringLiteral("EditTypesAction.Caption")};
  // Edit Values... is reached through the type combo's context menu.
  fTypeCombo->setContextMenuPolicy(Qt::ActionsContextMenu);
  fTypeCombo->addAction(fEditTypesAction);
  KivConnect(fEditTypesAction, &QAction::triggered, this, &TVantoDesigneeDetailsFrame::EditTypes);
  // Stays disabled until ShowRow finds a row the user may edit.
  setEnabled(false);
}

void TVantoDesigneeDetailsFrame::SetTable(TVantoDesigneeTable *table, TVantoConnection *connection, bool canEdit)
{
  fTable = table;
  fConnection = connection;
  fCanEdit = canEdit;
  FillLists();
  ShowRow();
}

void TVantoDesigneeDetailsFrame::FillLists()
{
  // fShowing keeps Changed from writing into the row while the lists refill; Fill also blocks the
  // combos' signals on its own.
  fShowing = true;
  Fill(fRcCombo, *fConnection, RcSql(), false);
  Fill(fCoaCombo, *fConnection, DonationCoaSql(), false);
  Fill(fSchemeCombo, *fConnection, SchemeSql(), false);
  Fill(fTypeCombo, *fConnection, DesigneeTypeSql(), true);
  Fill(fRedirectCombo, *fConnection, RedirectTargetSql(), false);
  fShowing = false;
}

void TVantoDesigneeDetailsFrame::ShowRow()
{
  // Editing needs a row, the edit right, and a designee that VantoDesigneeRules does not mark as
  // reserved. Otherwise the values are shown read-only, or, when there is no row, left as they
  // were.
  const bool hasRow = fTable && fTable->Active() && !fTable->IsEmpty();
  setEnabled(hasRow && fCanEdit && !VantoDesigneeRules::IsReserved(fTable->GetID()));
  if (!hasRow)
    return;
  fShowing = true;
  // The redirect list is refilled for each row because the set of active designees can change
  // between rows.
  if (fConnection)
    Fill(fRedirectCombo, *fConnection, RedirectTargetSql(), false);
  Select(fRcCombo, fTable->FieldByName(QStringLiteral("RcCode")).Value());
  Select(fCoaCombo, fTable->FieldByName(QStringLiteral("DefaultDonationCoaCode")).Value());
  Select(fSchemeCombo, fTable->FieldByName(QStringLiteral("AssessmentSchemeID")).Value());
  Select(fTypeCombo, fTable->FieldByName(QStringLiteral("DesigneeTypeID")).Value());
  // For an active designee, ActiveDesigneeID is its own ID, so its own entry is chosen.
  Select(fRedirectCombo, fTable->GetActiveDesigneeID());
  fGlobalCodeEdit->setText(fTable->GetGlobalDesigneeCode());
  // An active designee redirects nowhere: its own entry is shown grey.
  fRedirectCombo->setStyleSheet(fTable->GetActiveDesigneeID() == fTable->GetID() ? QStringLiteral("color: grey") : QString());
  fShowing = false;
}

void TVantoDesigneeDetailsFrame::Changed()
{
  if (fShowing || !fTable || !fTable->Active() || fTable->IsEmpty())
    return;
  // The first change to a row starts the edit; later changes reuse it.
  if (!fTable->IsEditing())
    fTable->Edit();
  // All six values are written back, not only the one that changed. An empty choice gives 0 for
  // the IDs and an empty string for the codes; a type of 0 means no type.
  fTable->SetRcCode(Key(fRcCombo).toString());
  fTable->SetDefaultDonationCoaCode(Key(fCoaCombo).toString());
  fTable->SetAssessmentSchemeID(Key(fSchemeCombo).toInt());
  fTable->SetDesigneeTypeID(Key(fTypeCombo).toInt());
  fTable->SetActiveDesigneeID(Key(fRedirectCombo).toInt());
  fTable->SetGlobalDesigneeCode(fGlobalCodeEdit->text());
  if (OnChanged)
    OnChanged();
}

void TVantoDesigneeDetailsFrame::EditTypes()
{
  if (!fConnection)
    return;
  TVantoDesigneeTypeTable types;
  types.SetConnection(fConnection);
  types.Open();
  // Nothing is refilled when the list editor reports no change.
  if (!types.EditList())
    return;
  fShowing = true;
  Fill(fTypeCombo, *fConnection, DesigneeTypeSql(), true);
  fShowing = false;
  // ShowRow reselects the row's type; a type the editor removed is no longer listed, so the empty
  // item is shown instead.
  ShowRow();
}

KIV_TRANSLATABLE_FORM(TVantoDesigneeDetailsFrame, [] { return new TVantoDesigneeDetailsFrame; })
