/*
 * Implements a modal list picker whose entries carry an optional integer ID in the item's
 * user-role data. Add, Modify and Delete are actions shared by the list's context menu and three
 * buttons, and UpdateActions enables Modify and Delete only while an entry is selected. OK, a
 * double-click or Enter ends the dialog with mrOk; Cancel or Escape ends it with mrCancel.
 * ExecutePickForm loads the list, runs the dialog and copies every entry back whatever the result,
 * and the two helpers below build on it.
 */
#include "KivVCL/Widgets/KivPickFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "KivVCL/Widgets/KivScreenCentre.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An entry of the list: sorted by text without regard to case, carrying its ID.
class TPickItem : public QListWidgetItem
{
public:
  // An entry without an ID stores no user data, so ToStringItem reads back an invalid variant and
  // yields nullopt.
  explicit TPickItem(const TKivStringItem &item) : QListWidgetItem(item.Text)
  {
    if (item.ID)
      setData(Qt::UserRole, *item.ID);
  }
  bool operator<(const QListWidgetItem &other) const override
  {
    // Compares without case first and breaks ties with case, so "Apple" and "apple" keep a fixed
    // order, "Apple" first because 'A' is below 'a'.
    const int order = text().compare(other.text(), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : text() < other.text();
  }
};

TKivStringItem ToStringItem(const QListWidgetItem &item)
{
  const QVariant id = item.data(Qt::UserRole);
  return {item.text(), id.isValid() ? std::optional<int>(id.toInt()) : std::nullopt};
}

QAction *NewAction(QObject *parent, const char *name, const QString &text)
{
  auto *action = new QAction(text, parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// A button that shows and runs Action.
QPushButton *NewActionButton(QWidget *parent, const char *name, QAction *action)
{
  auto *button = new QPushButton(action->text(), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Clicking triggers the action, so a button and its context-menu entry run the same handler.
  QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
  // Keeps the button's caption and enabled state in step with the action, e.g. when UpdateActions
  // disables Modify.
  KivConnect(action, &QAction::changed, button, [button, action] {
    button->setText(action->text());
    button->setEnabled(action->isEnabled());
  });
  return button;
}

} // namespace

// Members are initialised in declaration order, which builds each action before the button made
// from it.
TKivPickForm::TKivPickForm(QWidget *parent)
  : TKivTranslatableForm(parent, Qt::Dialog),
    ListBox1(new QListWidget(this)),
    BitBtn4(new QPushButton(tr("OK"), this)),
    BitBtn5(new QPushButton(tr("Cancel"), this)),
    AddAction(NewAction(this, "AddAction", tr("Add"))),
    ModifyAction(NewAction(this, "ModifyAction", tr("Modify"))),
    DeleteAction(NewAction(this, "DeleteAction", tr("Delete"))),
    BitBtn1(NewActionButton(this, "BitBtn1", AddAction)),
    BitBtn2(NewActionButton(this, "BitBtn2", ModifyAction)),
    BitBtn3(NewActionButton(this, "BitBtn3", DeleteAction))
{
  setObjectName(QStringLiteral("KivPickForm"));
  setWindowTitle(tr("Choose one..."));
  KivTranslatableProps = {QStringLiteral("AddAction.Caption"), QStringLiteral("Caption"),
                          QStringLiteral("DeleteAction.Caption"), QStringLiteral("ModifyAction.Caption")};

  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setFixedWidth(249);
  // With sorting on, TPickItem::operator< keeps entries in case-insensitive order as they are
  // added.
  ListBox1->setSortingEnabled(true);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
  // ActionsContextMenu shows these three actions on a right-click in the list.
  ListBox1->addActions({AddAction, ModifyAction, DeleteAction});
  BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
  BitBtn5->setObjectName(QStringLiteral("BitBtn5"));

  auto *buttons = new QVBoxLayout;
  buttons->addWidget(BitBtn4);
  buttons->addWidget(BitBtn5);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(ListBox1);
  layout->addLayout(buttons);
  resize(344, 256);
  // Centred after the resize, so the final size is used.
  CentreOnScreen(*this);

  KivConnect(BitBtn4, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  KivConnect(BitBtn5, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  KivConnect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
  KivConnect(ListBox1, &QListWidget::itemSelectionChanged, this, &TKivPickForm::UpdateActions);
  KivConnect(AddAction, &QAction::triggered, this, &TKivPickForm::AddActionExecute);
  KivConnect(ModifyAction, &QAction::triggered, this, &TKivPickForm::ModifyActionExecute);
  KivConnect(DeleteAction, &QAction::triggered, this, &TKivPickForm::DeleteActionExecute);
  // Run once here so Modify and Delete start disabled while nothing is selected.
  UpdateActions();
}

void TKivPickForm::SetItems(const TKivStringItems &items)
{
  ListBox1->clear();
  for (const TKivStringItem &item : items)
    ListBox1->addItem(new TPickItem(item));
  // Refreshed because clear drops any selection.
  UpdateActions();
}

TKivStringItems TKivPickForm::Items() const
{
  TKivStringItems items;
  for (int row = 0; row < ListBox1->count(); ++row)
    items << ToStringItem(*ListBox1->item(row));
  return items;
}

void TKivPickForm::SelectText(const QString &text)
{
  // The selection is cleared first, so a text with no match leaves nothing selected. Only the
  // first exact, case-sensitive match becomes current.
  ListBox1->clearSelection();
  for (int row = 0; row < ListBox1->count(); ++row) {
    if (ListBox1->item(row)->text() == text) {
      ListBox1->setCurrentRow(row);
      break;
    }
  }
  UpdateActions();
}

QListWidgetItem *TKivPickForm::SelectedItem() const
{
  const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
  // With single selection, at most one item is selected.
  return selected.isEmpty() ? nullptr : selected.first();
}

void TKivPickForm::showEvent(QShowEvent *event)
{
  TKivTranslatableForm::showEvent(event);
  // Focus goes to the list so the arrow keys and Enter work at once.
  ListBox1->setFocus();
}

void TKivPickForm::keyPressEvent(QKeyEvent *event)
{
  switch (event->key()) {
  case Qt::Key_Escape:
    // Escape cancels directly instead of going to the base class.
    SetModalResult(mrCancel);
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // A focused button answers Enter itself; elsewhere Enter is OK.
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
      button->click();
    else
      SetModalResult(mrOk);
    break;
  default:
    TKivTranslatableForm::keyPressEvent(event);
  }
}

void TKivPickForm::AddActionExecute()
{
  QString text;
  // A cancelled prompt or empty text adds nothing, while a duplicate text is added. The new entry
  // has no ID and becomes current, and sorting places it in order.
  if (!KivPrompter().InputQuery(this, tr("Add an item."), tr("Enter the new item:"), text) || text.isEmpty())
    return;
  auto *item = new TPickItem(TKivStringItem{text, std::nullopt});
  ListBox1->addItem(item);
  ListBox1->setCurrentItem(item);
}

void TKivPickForm::ModifyActionExecute()
{
  QListWidgetItem *item = SelectedItem();
  if (!item)
    return;
  QString text = item->text();
  // The prompt starts with the current text. The item's ID is kept because only its text changes.
  if (!KivPrompter().InputQuery(this, tr("Modify an item."), tr("Modify this item:"), text))
    return;
  item->setText(text);
  // Re-sorted because changing the text does not move the item, then scrolled into view.
  ListBox1->sortItems();
  ListBox1->scrollToItem(item);
}

void TKivPickForm::DeleteActionExecute()
{
  QListWidgetItem *item = SelectedItem();
  if (!item)
    return;
  const auto answer = KivPrompter().Question(this, tr("Do you want to delete this item?"),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // Only Yes deletes; No and Cancel both keep the entry. Deleting the item removes it from the
  // list widget.
  if (answer == QMessageBox::Yes)
    delete item;
  // Refreshed after the prompt, since the deleted item may have been the selection.
  UpdateActions();
}

void TKivPickForm::UpdateActions()
{
  const bool selected = SelectedItem() != nullptr;
  ModifyAction->setEnabled(selected);
  DeleteAction->setEnabled(selected);
}

bool ExecutePickForm(const QString &caption, TKivStringItems &list, std::optional<QString> preselect, QString &chosen)
{
  TKivPickForm form;
  if (!caption.isEmpty())
    form.setWindowTitle(caption);
  form.SetItems(list);
  if (preselect)
    form.SelectText(*preselect);
  // The entries are copied back even after a cancel, so additions, renames and deletions are kept.
  const bool ok = form.ShowModal() == mrOk;
  list = form.Items();
  // On OK with nothing selected, chosen keeps whatever the caller passed.
  if (ok && form.SelectedItem())
    chosen = form.SelectedItem()->text();
  return ok;
}

void PickFromList(TKivStringItems &list, const QString &current, QString &chosen)
{
  // Chosen starts as current, so a cancel, or an OK with nothing selected, leaves it there. The OK
  // flag is dropped.
  chosen = current;
  ExecutePickForm(QString(), list, current, chosen);
}

bool EditListDialog(TKivStringItems &list, const QString &caption)
{
  // The chosen text is discarded; only the entries and the OK flag reach the caller.
  QString unused;
  return ExecutePickForm(caption, list, std::nullopt, unused);
}

KIV_TRANSLATABLE_FORM(TKivPickForm, [] { return new TKivPickForm; })
