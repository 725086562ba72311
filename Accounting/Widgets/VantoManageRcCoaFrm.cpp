/*
 * Builds a window that edits RCs and COAs in grids on two tab pages, above a grid of valid RC/COA
 * combinations with a filter panel. All three tables share one TVantoGridEditing helper that opens
 * them and saves them. The filter panel picks a kind, COA or RC, and a code of that kind, and
 * ApplyFilter re-reads the combinations and narrows them to that code. Context actions on both
 * code grids filter by, or copy the combinations of, the current code; Delete removes it with its
 * combinations. Table links call UpdateActions on every data change or scroll, keeping action
 * texts and enabled states current.
 */
#include "Accounting/Widgets/VantoManageRcCoaFrm.h"

#include "Accounting/Widgets/VantoCodeCombo.h"
#include "Accounting/Widgets/VantoRcCoaComboCopyFrm.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/CoolComboBox.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The items of the kind list, in this order.
enum { CoaItem, RcItem };

// The combinations with the RC before the COA (as rows are pasted) and the descriptions of
// both codes.
const QString CombinationsSql = QStringLiteral(
    "SELECT ValidRcCoaID, RcCode, CoaCode, concat_ws(' - ', (SELECT Description FROM Rc WHERE Rc.Code = ValidRcCoa.RcCode), "
    "(SELECT Description FROM Coa WHERE Coa.Code = ValidRcCoa.CoaCode)) AS Description "
    "FROM ValidRcCoa ORDER BY RcCode, CoaCode");
} // namespace

TVantoManageRcCoaForm::TVantoManageRcCoaForm(TVantoConnection *connection) : fEditing(this, ChildToolBar())
{
  setObjectName(QStringLiteral("VantoManageRcCoaForm"));
  setWindowTitle(tr("Manage RCs and COAs"));
  resize(580, 440);
  KivTranslatableProps = {QStringLiteral("Caption"),
                          QStringLiteral("SaveAction.Caption"),
                          QStringLiteral("SaveAction.Hint"),
                          QStringLiteral("CancelAction.Caption"),
                          QStringLiteral("PasteAction.Caption"),
                          QStringLiteral("DeleteAction.Caption"),
                          QStringLiteral("OnlyDisplayLbl.Caption"),
                          QStringLiteral("ShowAllBtn.Caption"),
                          QStringLiteral("CopyCombinationsBtn.Caption")};
  // The real copy dialog is the default; tests can assign their own function to CopyDialog before
  // use.
  CopyDialog = CopyValidCombinationsDialog;

  // Saving posts the COAs, then the RCs, then the combinations: the order the grids are added.
  fCoaGrid = fEditing.AddGrid(QStringLiteral("CoaGrid"), fCoas);
  fRcGrid = fEditing.AddGrid(QStringLiteral("RcGrid"), fRcs);
  fComboGrid = fEditing.AddGrid(QStringLiteral("ComboGrid"), fCombinations);
  fDeleteAction = new QAction(tr("Delete"), this);
  fDeleteAction->setObjectName(QStringLiteral("DeleteAction"));
  KivConnect(fDeleteAction, &QAction::triggered, this, &TVantoManageRcCoaForm::DeleteActionExecute);
  fFilterAction = new QAction(this);
  fFilterAction->setObjectName(QStringLiteral("FilterAction"));
  KivConnect(fFilterAction, &QAction::triggered, this, &TVantoManageRcCoaForm::FilterActionExecute);
  fCopyAction = new QAction(this);
  fCopyAction->setObjectName(QStringLiteral("CopyAction"));
  // The context action copies from the current row of the page shown. The Copy combinations button
  // instead copies from the code chosen in the filter panel.
  KivConnect(fCopyAction, &QAction::triggered, this, [this] { CopyCombinations(PageKind(), PageCodes().GetCode()); });
  // Filter and Copy go before the first existing grid action. When a grid has none, value(0) is
  // null and insertActions appends. Delete goes at the end. The combination grid gets none of
  // these three.
  for (QTableView *grid : {fRcGrid, fCoaGrid}) {
    grid->insertActions(grid->actions().value(0), {fFilterAction, fCopyAction});
    grid->addAction(fDeleteAction);
  }
  fPages = new QTabWidget(this);
  fPages->setObjectName(QStringLiteral("Pages"));
  // The RC page comes first even though the COA grid was added to the editor first; PageKind
  // compares against fRcGrid, not the tab index.
  fPages->addTab(fRcGrid, tr("RCs"));
  fPages->addTab(fCoaGrid, tr("COAs"));
  auto *combinations = new QGroupBox(tr("Valid Combinations"), this);
  combinations->setObjectName(QStringLiteral("CombinationsGroup"));
  fFilterByComboBox = new QComboBox;
  fFilterByComboBox->setObjectName(QStringLiteral("FilterByComboBox"));
  // The items follow the CoaItem, RcItem order of the enum, so index 0 is COA.
  fFilterByComboBox->addItems({VantoRcCoaEdits::KindName(TRcCoaKind::Coa), VantoRcCoaEdits::KindName(TRcCoaKind::Rc)});
  fFilterByComboBox->setCurrentIndex(CoaItem);
  fFilterByBox = new TCoolComboBox;
  fFilterByBox->setObjectName(QStringLiteral("FilterByBox"));
  fShowAllBtn = AddButton(QStringLiteral("ShowAllBtn"), tr("Show All"));
  fCopyCombinationsBtn = AddButton(QStringLiteral("CopyCombinationsBtn"), tr("Copy combinations"));
  auto *onlyDisplayLbl = new QLabel(tr("Only Display:"));
  onlyDisplayLbl->setObjectName(QStringLiteral("OnlyDisplayLbl"));
  auto *filterPanel = new QHBoxLayout;
  filterPanel->addWidget(onlyDisplayLbl);
  filterPanel->addWidget(fFilterByComboBox);
  filterPanel->addWidget(fFilterByBox, 1);
  filterPanel->addWidget(fShowAllBtn);
  filterPanel->addWidget(fCopyCombinationsBtn);
  auto *comboLayout = new QVBoxLayout(combinations);
  comboLayout->addLayout(filterPanel);
  comboLayout->addWidget(fComboGrid);
  ClientLayout()->addWidget(fPages, 1);
  ClientLayout()->addWidget(combinations, 1);

  // Without a connection nothing is opened and none of the filter, tab or table signals below are
  // connected.
  if (!connection)
    return;
  // The casts give the initializer list a single element type, TKivTable *.
  for (TKivTable *table : {static_cast<TKivTable *>(&fRcs), static_cast<TKivTable *>(&fCoas), static_cast<TKivTable *>(&fCombinations)})
    table->SetConnection(connection);
  fEditing.OpenTable(fRcs, QStringLiteral("SELECT * FROM Rc ORDER BY Code"));
  fEditing.OpenTable(fCoas, QStringLiteral("SELECT * FROM Coa ORDER BY Code"));
  // The combination grid shows the RC before the COA, as rows are pasted.
  fEditing.OpenTable(fCombinations, CombinationsSql, [this] {
    fCombinations.FieldByName(QStringLiteral("RcCode")).SetDisplayLabel(tr("Rc"));
    fCombinations.FieldByName(QStringLiteral("CoaCode")).SetDisplayLabel(tr("Coa"));
    fCombinations.FieldByName(QStringLiteral("Description")).SetReadOnly(true);
  });
  // A posted combination is read again for its description.
  fCombinations.OnEvent = [this](TKivDataSet &, TKivDataSetEvent event) {
    // Only a post triggers the re-read; deletes and cancels do not.
    if (event == TKivDataSetEvent::AfterPost)
      fCombinations.Refresh();
  };
  // RcCode values are looked up in the RCs and CoaCode values in the COAs.
  fEditing.SetCodeLookup(fCombinations, QStringLiteral("RcCode"), fRcs);
  fEditing.SetCodeLookup(fCombinations, QStringLiteral("CoaCode"), fCoas);
  fComboGrid->setColumnWidth(0, 125);
  fComboGrid->setColumnWidth(1, 125);
  fComboGrid->setColumnWidth(2, 275);
  // Filled once before the signals are connected, so this first fill applies no filter.
  FillFilterBox();

  // A new kind refills the code list with that kind's codes and then applies the filter for
  // whatever code the list now shows.
  KivConnect(fFilterByComboBox, &QComboBox::currentIndexChanged, this, [this] {
    FillFilterBox();
    ApplyFilter();
  });
  KivConnect(fFilterByBox, &QComboBox::currentIndexChanged, this, &TVantoManageRcCoaForm::ApplyFilter);
  KivConnect(fShowAllBtn, &QPushButton::clicked, this, &TVantoManageRcCoaForm::ShowAllExecute);
  KivConnect(fCopyCombinationsBtn, &QPushButton::clicked, this, [this] { CopyCombinations(FilterKind(), fFilterByBox->currentText()); });
  // Switching pages changes PageKind and PageCodes, so the action texts and enabled states must be
  // redone.
  KivConnect(fPages, &QTabWidget::currentChanged, this, &TVantoManageRcCoaForm::UpdateActions);
  for (auto [link, table] :
       {std::pair<TKivTableLink *, TKivLinkedTable *>{&fRcLink, &fRcs}, {&fCoaLink, &fCoas}, {&fCombinationLink, &fCombinations}}) {
    link->OnDataChange = [this](TKivTableLink &) { UpdateActions(); };
    link->OnScroll = link->OnDataChange;
    // Each of the three tables refreshes the actions on any data change or move of its current
    // row.
    link->SetKivTable(table);
  }
  UpdateActions();
}

QPushButton *TVantoManageRcCoaForm::AddButton(const QString &name, const QString &caption)
{
  auto *button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

// Any page other than the RC grid counts as COA.
TRcCoaKind TVantoManageRcCoaForm::PageKind() const { return fPages->currentWidget() == fRcGrid ? TRcCoaKind::Rc : TRcCoaKind::Coa; }

TVantoListCodeTable &TVantoManageRcCoaForm::PageCodes()
{
  if (PageKind() == TRcCoaKind::Rc)
    return fRcs;
  return fCoas;
}

TRcCoaKind TVantoManageRcCoaForm::FilterKind() const
{
  // Only the RC item maps to Rc; index 0 and an empty selection (-1) both mean COA.
  return fFilterByComboBox->currentIndex() == RcItem ? TRcCoaKind::Rc : TRcCoaKind::Coa;
}

void TVantoManageRcCoaForm::FillFilterBox()
{
  // The static_cast gives both branches of the conditional the same type.
  TVantoListCodeTable &codes = FilterKind() == TRcCoaKind::Rc ? static_cast<TVantoListCodeTable &>(fRcs) : fCoas;
  // Blocked so that refilling does not fire ApplyFilter; callers apply the filter themselves
  // afterwards.
  const QSignalBlocker quiet(fFilterByBox);
  // With the code table closed, the box keeps its old contents.
  if (codes.Active())
    FillCodeComboSelectCode(*fFilterByBox, codes, QString());
}

void TVantoManageRcCoaForm::ApplyFilter()
{
  // With the combinations closed nothing is re-read and the actions are not updated.
  if (!fCombinations.Active())
    return;
  // Re-read first, so rows posted or copied since the last filter are included.
  fCombinations.Refresh();
  VantoRcCoaEdits::FilterCombinations(fCombinations, FilterKind(), fFilterByBox->currentText());
  UpdateActions();
}

void TVantoManageRcCoaForm::FilterActionExecute()
{
  // Also reachable directly as a public method, so it does nothing unless UpdateActions enabled
  // the action, that is, while browsing on a current code.
  if (!fFilterAction->isEnabled())
    return;
  const TRcCoaKind kind = PageKind();
  const QString code = PageCodes().GetCode();
  {
    // Both combo changes are made with signals blocked, so the filter is applied once at the end
    // instead of once per change. findText with MatchFixedString matches case-insensitively. When
    // the code is missing, the index becomes -1 and no code is chosen.
    const QSignalBlocker quiet(fFilterByComboBox);
    fFilterByComboBox->setCurrentIndex(kind == TRcCoaKind::Rc ? RcItem : CoaItem);
  }
  FillFilterBox();
  {
    const QSignalBlocker quiet(fFilterByBox);
    fFilterByBox->setCurrentIndex(fFilterByBox->findText(code, Qt::MatchFixedString));
  }
  ApplyFilter();
}

void TVantoManageRcCoaForm::ShowAllExecute()
{
  {
    const QSignalBlocker quiet(fFilterByBox);
    // Clearing the index and the edit text leaves no code chosen; blocked, so ApplyFilter runs
    // only once below.
    fFilterByBox->setCurrentIndex(-1);
    fFilterByBox->setEditText(QString());
  }
  ApplyFilter();
}

void TVantoManageRcCoaForm::CopyCombinations(TRcCoaKind kind, const QString &source)
{
  // Does nothing for an empty source, a closed combination table, or a combination row still being
  // edited or inserted.
  if (source.isEmpty() || !fCombinations.Active() || fCombinations.State() != dsBrowse)
    return;
  // The combinations are re-read only when the dialog reports that it copied.
  if (CopyDialog(*fCombinations.VantoConnection(), kind, source))
    ApplyFilter();
}

void TVantoManageRcCoaForm::UpdateActions()
{
  const bool browsing = fCombinations.Active() && fCombinations.State() == dsBrowse;
  TVantoListCodeTable &codes = PageCodes();
  const QString kind = VantoRcCoaEdits::KindName(PageKind());
  // The code is empty when the page's table is closed or has no rows, which disables both context
  // actions.
  const QString code = codes.Active() && !codes.IsEmpty() ? codes.GetCode() : QString();
  const bool onCode = browsing && !code.isEmpty();
  // With code 100 on the page shown, the text reads "Filter By: " plus the kind name, then " =
  // 100". Without a code it gives only the kind name.
  fFilterAction->setText(onCode ? KivFormat(tr("Filter By: %s = %s"), {kind, code}) : KivFormat(tr("Filter By: %s"), {kind}));
  fFilterAction->setEnabled(onCode);
  fCopyAction->setText(KivFormat(tr("Copy Valid Combinations to another %s"), {kind}));
  fCopyAction->setEnabled(onCode);
  // Show All and Copy combinations need a code typed or chosen in the filter box; the copy button
  // copies from that code.
  const bool filtered = browsing && !fFilterByBox->currentText().isEmpty();
  fShowAllBtn->setEnabled(filtered);
  fCopyCombinationsBtn->setEnabled(filtered);
}

void TVantoManageRcCoaForm::DeleteActionExecute()
{
  const bool rcPage = fPages->currentWidget() == fRcGrid;
  // Unlike PageCodes, the kind is picked here from the tab directly, and the same test picks the
  // kind passed to the delete.
  TVantoListCodeTable &codes = rcPage ? static_cast<TVantoListCodeTable &>(fRcs) : static_cast<TVantoListCodeTable &>(fCoas);
  // Nothing to delete in a closed or empty table.
  if (!codes.Active() || codes.IsEmpty())
    return;
  // The table is put in browse mode before the delete, so the code being deleted is not in the
  // middle of an edit.
  codes.CheckBrowseMode();
  VantoRcCoaEdits::DeleteCodeWithCombinations(codes, rcPage ? TRcCoaKind::Rc : TRcCoaKind::Coa);
}

bool TVantoManageRcCoaForm::CloseQuery()
{
  // Pending edits in all three grids are saved; the window never refuses to close through its
  // return value.
  fEditing.SaveChanges();
  return true;
}

// Registered with no connection, so the translation build opens no table.
KIV_TRANSLATABLE_FORM(TVantoManageRcCoaForm, [] { return new TVantoManageRcCoaForm(nullptr); })
