/*
 * Builds a contact picker that searches a contact search cache by name and address while the user
 * types, and lists the ranked hits with a coloured rank dot. Typing only restarts a stopwatch; a
 * repeating timer asks VantoContactLiveSearch whether a search is due and then runs SearchNow.
 * SearchNow blocks while the cache searches and shows a Searching panel over the list.
 * ShowDuplicates instead lists a ready duplicate search, with the search boxes hidden and the
 * timer stopped. When a module is set, the edit, new and delete actions follow session rights;
 * PickContact and ShowDuplicateAlert return the chosen ContactID or 0.
 */
#include "Contact/Widgets/VantoSelectContactFrm.h"

#include "Contact/VantoContact.h"
#include "Contact/VantoContactDuplicates.h"
#include "Contact/VantoContactLiveSearch.h"
#include "Contact/VantoContactScreens.h"
#include "Contact/VantoContactSearchCache.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"
#include "Shell/VantoSessionRights.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The row icon of a rank level: a green, an amber and a grey dot.
QIcon RankIcon(int level)
{
  // Level must be 0, 1 or 2, as it indexes both three-entry arrays; each icon is painted once, on
  // first use, and then returned from the static cache.
  static const QColor colors[] = {QColor(0x2E, 0x9E, 0x44), QColor(0xE0, 0xA0, 0x1E), QColor(0x9A, 0x9A, 0x9A)};
  static QIcon icons[3];
  QIcon &icon = icons[level];
  if (icon.isNull()) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colors[level].darker(130));
    painter.setBrush(colors[level]);
    // A 10-pixel dot inset one pixel in the 12-pixel pixmap leaves room for the antialiased
    // outline.
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    painter.end();
    icon = QIcon(pixmap);
  }
  return icon;
}

} // namespace

TVantoSelectContactForm::TVantoSelectContactForm(TVantoContactSearchCache *cache, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fCache(cache), fNameLabel(new QLabel(tr("Name:"))),
      fAddressLabel(new QLabel(tr("Address:"))), fDisplayTopLabel(new QLabel(tr("Display Top"))),
      fExplanationLabel(new QLabel(tr("The contact you are adding looks like these contacts, which are already stored.\n"
                                      "Select the same contact and click OK to use it, or click Cancel to add the new contact."))),
      fNameEdit(new QLineEdit), fAddressEdit(new QLineEdit), fNarrowCheck(new QCheckBox(tr("Search more narrowly"))),
      fDisplayTopSpin(new QSpinBox), fResultList(new QTreeWidget), fOKBtn(new QPushButton(tr("OK"))),
      fCancelBtn(new QPushButton(tr("Cancel"))), fExpandSearchAction(new QAction(tr("Expand Search"), this)),
      fEditContactAction(new QAction(tr("Edit Contact"), this)), fNewContactAction(new QAction(tr("New Contact..."), this)),
      fDeleteAction(new QAction(tr("Delete"), this)), fSearchBoxes(new QWidget), fTimer(new QTimer(this))
{
  setObjectName(QStringLiteral("VantoSelectContactForm"));
  setWindowTitle(tr("Please Select a Contact..."));
  fNameLabel->setObjectName(QStringLiteral("NameLabel"));
  fAddressLabel->setObjectName(QStringLiteral("AddressLabel"));
  fDisplayTopLabel->setObjectName(QStringLiteral("DisplayTopLabel"));
  fExplanationLabel->setObjectName(QStringLiteral("ExplanationLabel"));
  fExplanationLabel->setVisible(false);
  fNameEdit->setObjectName(QStringLiteral("NameEdit"));
  fAddressEdit->setObjectName(QStringLiteral("AddressEdit"));
  fNarrowCheck->setObjectName(QStringLiteral("NarrowCheck"));
  fDisplayTopSpin->setObjectName(QStringLiteral("DisplayTopSpin"));
  // Display Top caps the number of hits listed, between 20 and 500, starting at 50; changing it
  // searches again at once.
  fDisplayTopSpin->setRange(20, 500);
  fDisplayTopSpin->setValue(50);
  fResultList->setObjectName(QStringLiteral("ResultList"));
  fResultList->setRootIsDecorated(false);
  fResultList->setHeaderLabels({tr("Rank"), tr("ContactID"), tr("Name"), tr("Address"), tr("City"), tr("State"), tr("Zip")});
  fResultList->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The panel is a child of the list's viewport, so it is drawn over the results and SearchNow
  // positions it in viewport coordinates.
  fSearchingPanel = new QLabel(tr("Searching..."), fResultList->viewport());
  fSearchingPanel->setObjectName(QStringLiteral("SearchingPanel"));
  fSearchingPanel->setFrameShape(QFrame::Panel);
  fSearchingPanel->setAutoFillBackground(true);
  fSearchingPanel->setMargin(12);
  fSearchingPanel->hide();
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fOKBtn->setDefault(true);
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  fExpandSearchAction->setObjectName(QStringLiteral("ExpandSearchAction"));
  fExpandSearchAction->setShortcut(QKeySequence(Qt::Key_F5));
  fEditContactAction->setObjectName(QStringLiteral("EditContactAction"));
  fNewContactAction->setObjectName(QStringLiteral("NewContactAction"));
  fDeleteAction->setObjectName(QStringLiteral("DeleteAction"));
  fDeleteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // Each action is added to the form so its shortcut works while focus is in a search box, and to
  // the list so it appears in the list's context menu.
  for (QAction *action : {fEditContactAction, fNewContactAction, fDeleteAction, fExpandSearchAction}) {
    addAction(action);
    fResultList->addAction(action);
  }
  KivTranslatableProps = {QStringLiteral("Caption"),
                          QStringLiteral("NameLabel.Caption"),
                          QStringLiteral("AddressLabel.Caption"),
                          QStringLiteral("DisplayTopLabel.Caption"),
                          QStringLiteral("ExplanationLabel.Caption"),
                          QStringLiteral("NarrowCheck.Caption"),
                          QStringLiteral("OKBtn.Caption"),
                          QStringLiteral("CancelBtn.Caption"),
                          QStringLiteral("ExpandSearchAction.Caption"),
                          QStringLiteral("ExpandSearchAction.ShortCut"),
                          QStringLiteral("EditContactAction.Caption"),
                          QStringLiteral("NewContactAction.Caption"),
                          QStringLiteral("DeleteAction.Caption"),
                          QStringLiteral("DeleteAction.ShortCut")};

  auto *boxes = new QGridLayout(fSearchBoxes);
  boxes->setContentsMargins(0, 0, 0, 0);
  boxes->addWidget(fNameLabel, 0, 0);
  boxes->addWidget(fNameEdit, 0, 1);
  boxes->addWidget(fAddressLabel, 1, 0);
  boxes->addWidget(fAddressEdit, 1, 1);
  boxes->addWidget(fNarrowCheck, 2, 1);
  boxes->addWidget(fDisplayTopLabel, 3, 0);
  boxes->addWidget(fDisplayTopSpin, 3, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fExplanationLabel);
  layout->addWidget(fSearchBoxes);
  layout->addWidget(fResultList);
  layout->addLayout(KivButtonRow({fOKBtn, fCancelBtn}));

  // The filter lets eventFilter pass cursor keys from the boxes on to the list.
  fNameEdit->installEventFilter(this);
  fAddressEdit->installEventFilter(this);
  // Typing in either box does not search directly; TextChanged restarts the stopwatch that Tick
  // checks.
  KivConnect(fNameEdit, &QLineEdit::textChanged, this, &TVantoSelectContactForm::TextChanged);
  KivConnect(fAddressEdit, &QLineEdit::textChanged, this, &TVantoSelectContactForm::TextChanged);
  KivConnect(fNarrowCheck, &QCheckBox::toggled, this, [this] { SearchNow(false); });
  KivConnect(fDisplayTopSpin, &QSpinBox::valueChanged, this, [this] { SearchNow(false); });
  KivConnect(fExpandSearchAction, &QAction::triggered, this, [this] { SearchNow(true); });
  KivConnect(fEditContactAction, &QAction::triggered, this, &TVantoSelectContactForm::EditContact);
  // This action is enabled only with a module that has a contact window (see UpdateActions), so
  // fModule is set when it triggers.
  KivConnect(fNewContactAction, &QAction::triggered, this, [this] { fModule->ShowContacts({}); });
  KivConnect(fDeleteAction, &QAction::triggered, this, &TVantoSelectContactForm::DeleteContact);
  KivConnect(fResultList, &QTreeWidget::currentItemChanged, this, &TVantoSelectContactForm::UpdateActions);
  KivConnect(fResultList, &QTreeWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
  // OK with no current row sets mrNone instead of mrOk.
  KivConnect(fOKBtn, &QPushButton::clicked, this, [this] { SetModalResult(SelectedContactID() ? mrOk : mrNone); });
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  KivConnect(fTimer, &QTimer::timeout, this, &TVantoSelectContactForm::Tick);
  // The timer runs from construction, and starting fSinceChange here makes its elapsed time count
  // from the form's creation until the first edit.
  fTimer->start(VantoContactLiveSearch::TickMs);
  fSinceChange.start();
  UpdateActions();
}

void TVantoSelectContactForm::SetInitialName(const QString &name) { fNameEdit->setText(name); }

void TVantoSelectContactForm::SetContactModule(TVantoContactModule *module)
{
  fModule = module;
  UpdateActions();
}

void TVantoSelectContactForm::HideNewAndDelete()
{
  fNewAndDeleteHidden = true;
  UpdateActions();
}

// Without a module every right is refused, whatever the session allows.
bool TVantoSelectContactForm::Allowed(const QString &screen) const { return fModule && SessionAllowsScreen(screen); }

void TVantoSelectContactForm::UpdateActions()
{
  const bool selected = SelectedContactID() != 0;
  const bool contactWindow = fModule && fModule->HasContactWindow();
  const bool edit = Allowed(VantoContactScreens::Edit);
  // With a module but no Edit right the action reads View Contact; without a module it keeps the
  // Edit caption but stays hidden, because contactWindow is false.
  fEditContactAction->setText(edit || !fModule ? tr("Edit Contact") : tr("View Contact"));
  fEditContactAction->setVisible(contactWindow);
  fEditContactAction->setEnabled(contactWindow && selected && (edit || Allowed(VantoContactScreens::View)));
  fNewContactAction->setVisible(contactWindow && !fNewAndDeleteHidden);
  fNewContactAction->setEnabled(contactWindow && Allowed(VantoContactScreens::New));
  // Delete, unlike Edit and New, needs only a module, not a contact window; HideNewAndDelete hides
  // it and New regardless of rights.
  fDeleteAction->setVisible(fModule && !fNewAndDeleteHidden);
  fDeleteAction->setEnabled(selected && Allowed(VantoContactScreens::Delete));
}

void TVantoSelectContactForm::EditContact()
{
  if (const int contactID = SelectedContactID())
    fModule->ShowContacts({contactID});
}

void TVantoSelectContactForm::DeleteContact()
{
  const int contactID = SelectedContactID();
  if (!contactID || !fDeleteAction->isEnabled())
    return;
  fModule->DeleteContact(contactID);
  // A forced search refreshes the cache before searching again, so the list is rebuilt after the
  // delete.
  SearchNow(true);
}

void TVantoSelectContactForm::TextChanged() { fSinceChange.restart(); }

void TVantoSelectContactForm::Tick()
{
  // SearchDue gets the time since the last edit, the duration of the last search, and both the
  // current and the last searched texts, and decides whether to search now.
  if (VantoContactLiveSearch::SearchDue(fSinceChange.elapsed(), fLastSearchMs, fNameEdit->text(), fAddressEdit->text(), fSearchedName,
                                        fSearchedAddress))
    SearchNow(false);
}

int TVantoSelectContactForm::SelectedContactID() const
{
  const QTreeWidgetItem *item = fResultList->currentItem();
  // Column 1 holds the ContactID as text; no current row, or text that is not a number, gives 0.
  return item ? item->data(1, Qt::DisplayRole).toInt() : 0;
}

void TVantoSelectContactForm::ListHits(const QList<TContactSearchHit> &hits)
{
  // Clearing drops the current item, so without fSelectFirst nothing is selected and the actions
  // update to match.
  fResultList->clear();
  for (const TContactSearchHit &hit : hits) {
    auto *item = new QTreeWidgetItem(fResultList, {QString::number(hit.Rank), QString::number(hit.ContactID), hit.Texts.FileAs,
                                                   hit.Texts.StreetAddress, hit.Texts.City, hit.Texts.StateProvince, hit.Texts.PostalCode});
    item->setIcon(0, RankIcon(VantoContactLiveSearch::RankLevel(hit.Rank)));
  }
  if (fSelectFirst && fResultList->topLevelItemCount() > 0)
    fResultList->setCurrentItem(fResultList->topLevelItem(0));
  UpdateActions();
}

void TVantoSelectContactForm::SearchNow(bool forced)
{
  // The texts count as searched even when the cache is missing or disconnected and nothing is
  // searched.
  fSearchedName = fNameEdit->text();
  fSearchedAddress = fAddressEdit->text();
  if (!fCache || !fCache->IsConnected())
    return;
  QElapsedTimer timer;
  timer.start();
  // The search runs on this thread: the panel is painted at once and hidden when done.
  fSearchingPanel->adjustSize();
  // Centres the panel: in a 400 by 300 viewport, a 120 by 40 panel moves to (140, 130).
  fSearchingPanel->move((fResultList->viewport()->width() - fSearchingPanel->width()) / 2,
                        (fResultList->viewport()->height() - fSearchingPanel->height()) / 2);
  fSearchingPanel->show();
  fSearchingPanel->repaint();
  // The guard hides the panel on every exit from here on, including when Refresh or Search throws.
  const auto hidePanel = qScopeGuard([this] { fSearchingPanel->hide(); });
  if (forced)
    fCache->Refresh(true);
  TContactPointList result;
  // The third argument asks for a broad search unless Search more narrowly is checked; the
  // returned maximum score goes to TopHits with the result.
  const int maxScore = fCache->Search(fSearchedName, fSearchedAddress, !fNarrowCheck->isChecked(), result);
  ListHits(fCache->TopHits(result, maxScore, fDisplayTopSpin->value(), fMinRank, fExcluded));
  ++fSearchCount;
  // The time measured includes any forced refresh and the listing, and it feeds SearchDue on the
  // next Tick.
  fLastSearchMs = timer.elapsed();
}

void TVantoSelectContactForm::ShowDuplicates(const TDuplicateSearch &search)
{
  // Stopping the timer keeps Tick from replacing the duplicates with a live search.
  fTimer->stop();
  fSearchBoxes->setVisible(false);
  fExplanationLabel->setVisible(true);
  // Uses fCache, so the form must have been built with a cache.
  ListHits(fCache->TopHits(search.Result, search.MaxScore, fDisplayTopSpin->value(), fMinRank, fExcluded));
}

bool TVantoSelectContactForm::eventFilter(QObject *watched, QEvent *event)
{
  // The cursor keys move in the list while the user types in a box.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
      // A fresh copy with the same key and modifiers is sent to the list; returning true keeps the
      // box from handling the key.
      QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent *>(event)->modifiers());
      QCoreApplication::sendEvent(fResultList, &copy);
      return true;
    }
  }
  return TKivTranslatableForm::eventFilter(watched, event);
}

int PickContact(TVantoContactSearchCache &cache, const QString &caption, const QString &initialName, const QList<int> &excluded)
{
  TVantoSelectContactForm form(&cache);
  if (!caption.isEmpty())
    form.setWindowTitle(caption);
  // No module is set here, so the edit and delete actions stay hidden as well.
  form.HideNewAndDelete();
  // Exclusions and the initial name are set before the first search, which runs before the form is
  // shown so the list is filled when it opens.
  form.SetExcluded(excluded);
  form.SetInitialName(initialName);
  form.SearchNow(false);
  return form.ShowModal() == mrOk ? form.SelectedContactID() : 0;
}

int ShowDuplicateAlert(TVantoContactModule &module, const TDuplicateSearch &search)
{
  TVantoSelectContactForm form(&module.ContactCache());
  form.setWindowTitle(TVantoSelectContactForm::tr("Potential duplicate alert."));
  // The module is set before ShowDuplicates, so the actions reflect its contact window and the
  // session rights.
  form.SetContactModule(&module);
  form.HideNewAndDelete();
  form.ShowDuplicates(search);
  return form.ShowModal() == mrOk ? form.SelectedContactID() : 0;
}

// With no cache, SearchNow returns before searching, so this form never searches.
KIV_TRANSLATABLE_FORM(TVantoSelectContactForm, [] { return new TVantoSelectContactForm(nullptr); })
