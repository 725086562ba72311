#include "Contact/Widgets/VantoSelectContactFrm.h"

#include "Contact/VantoContactLiveSearch.h"
#include "Contact/VantoContactSearchCache.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/Widgets/KivButtonRow.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TVantoSelectContactForm::TVantoSelectContactForm(TVantoContactSearchCache *cache, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fCache(cache), fNameLabel(new QLabel(tr("Name:"))),
      fAddressLabel(new QLabel(tr("Address:"))), fDisplayTopLabel(new QLabel(tr("Display Top"))), fNameEdit(new QLineEdit),
      fAddressEdit(new QLineEdit), fNarrowCheck(new QCheckBox(tr("Search more narrowly"))), fDisplayTopSpin(new QSpinBox),
      fResultList(new QTreeWidget), fOKBtn(new QPushButton(tr("OK"))), fCancelBtn(new QPushButton(tr("Cancel"))),
      fExpandSearchAction(new QAction(tr("Expand Search"), this)), fTimer(new QTimer(this))
{
  setObjectName(QStringLiteral("VantoSelectContactForm"));
  setWindowTitle(tr("Please Select a Contact..."));
  fNameLabel->setObjectName(QStringLiteral("NameLabel"));
  fAddressLabel->setObjectName(QStringLiteral("AddressLabel"));
  fDisplayTopLabel->setObjectName(QStringLiteral("DisplayTopLabel"));
  fNameEdit->setObjectName(QStringLiteral("NameEdit"));
  fAddressEdit->setObjectName(QStringLiteral("AddressEdit"));
  fNarrowCheck->setObjectName(QStringLiteral("NarrowCheck"));
  fDisplayTopSpin->setObjectName(QStringLiteral("DisplayTopSpin"));
  fDisplayTopSpin->setRange(20, 500);
  fDisplayTopSpin->setValue(50);
  fResultList->setObjectName(QStringLiteral("ResultList"));
  fResultList->setRootIsDecorated(false);
  fResultList->setHeaderLabels({tr("Rank"), tr("ContactID"), tr("Name"), tr("Address"), tr("City"), tr("State"), tr("Zip")});
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fOKBtn->setDefault(true);
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  fExpandSearchAction->setObjectName(QStringLiteral("ExpandSearchAction"));
  fExpandSearchAction->setShortcut(QKeySequence(Qt::Key_F5));
  addAction(fExpandSearchAction);
  KivTranslatableProps = {QStringLiteral("Caption"),
                          QStringLiteral("NameLabel.Caption"),
                          QStringLiteral("AddressLabel.Caption"),
                          QStringLiteral("DisplayTopLabel.Caption"),
                          QStringLiteral("NarrowCheck.Caption"),
                          QStringLiteral("OKBtn.Caption"),
                          QStringLiteral("CancelBtn.Caption"),
                          QStringLiteral("ExpandSearchAction.Caption"),
                          QStringLiteral("ExpandSearchAction.ShortCut")};

  auto *boxes = new QGridLayout;
  boxes->addWidget(fNameLabel, 0, 0);
  boxes->addWidget(fNameEdit, 0, 1);
  boxes->addWidget(fAddressLabel, 1, 0);
  boxes->addWidget(fAddressEdit, 1, 1);
  boxes->addWidget(fNarrowCheck, 2, 1);
  boxes->addWidget(fDisplayTopLabel, 3, 0);
  boxes->addWidget(fDisplayTopSpin, 3, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(boxes);
  layout->addWidget(fResultList);
  layout->addLayout(KivButtonRow({fOKBtn, fCancelBtn}));

  fNameEdit->installEventFilter(this);
  fAddressEdit->installEventFilter(this);
  connect(fNameEdit, &QLineEdit::textChanged, this, &TVantoSelectContactForm::TextChanged);
  connect(fAddressEdit, &QLineEdit::textChanged, this, &TVantoSelectContactForm::TextChanged);
  connect(fNarrowCheck, &QCheckBox::toggled, this, [this] { SearchNow(false); });
  connect(fDisplayTopSpin, &QSpinBox::valueChanged, this, [this] { SearchNow(false); });
  connect(fExpandSearchAction, &QAction::triggered, this, [this] { SearchNow(true); });
  connect(fResultList, &QTreeWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
  connect(fOKBtn, &QPushButton::clicked, this, [this] { SetModalResult(SelectedContactID() ? mrOk : mrNone); });
  connect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(fTimer, &QTimer::timeout, this, &TVantoSelectContactForm::Tick);
  fTimer->start(VantoContactLiveSearch::TickMs);
  fSinceChange.start();
}

void TVantoSelectContactForm::SetInitialName(const QString &name) { fNameEdit->setText(name); }

void TVantoSelectContactForm::TextChanged() { fSinceChange.restart(); }

void TVantoSelectContactForm::Tick()
{
  if (VantoContactLiveSearch::SearchDue(fSinceChange.elapsed(), fLastSearchMs, fNameEdit->text(), fAddressEdit->text(), fSearchedName,
                                        fSearchedAddress))
    SearchNow(false);
}

int TVantoSelectContactForm::SelectedContactID() const
{
  const QTreeWidgetItem *item = fResultList->currentItem();
  return item ? item->data(1, Qt::DisplayRole).toInt() : 0;
}

void TVantoSelectContactForm::SearchNow(bool forced)
{
  fSearchedName = fNameEdit->text();
  fSearchedAddress = fAddressEdit->text();
  if (!fCache || !fCache->IsConnected())
    return;
  QElapsedTimer timer;
  timer.start();
  if (forced)
    fCache->Refresh(true);
  TContactPointList result;
  const int maxScore = fCache->Search(fSearchedName, fSearchedAddress, !fNarrowCheck->isChecked(), result);
  fResultList->clear();
  for (const TContactSearchHit &hit : fCache->TopHits(result, maxScore, fDisplayTopSpin->value(), fMinRank, fExcluded))
    new QTreeWidgetItem(fResultList, {QString::number(hit.Rank), QString::number(hit.ContactID), hit.Texts.FileAs, hit.Texts.StreetAddress,
                                      hit.Texts.City, hit.Texts.StateProvince, hit.Texts.PostalCode});
  if (fSelectFirst && fResultList->topLevelItemCount() > 0)
    fResultList->setCurrentItem(fResultList->topLevelItem(0));
  ++fSearchCount;
  fLastSearchMs = timer.elapsed();
}

bool TVantoSelectContactForm::eventFilter(QObject *watched, QEvent *event)
{
  // The cursor keys move in the list while the user types in a box.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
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
  form.SetExcluded(excluded);
  form.SetInitialName(initialName);
  form.SearchNow(false);
  return form.ShowModal() == mrOk ? form.SelectedContactID() : 0;
}

KIV_TRANSLATABLE_FORM(TVantoSelectContactForm, [] { return new TVantoSelectContactForm(nullptr); })
