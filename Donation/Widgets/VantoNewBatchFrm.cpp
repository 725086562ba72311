/*
 * Runs the two-page batch header dialog for a new batch or an existing one. The constructor builds
 * both pages and, when it has a connection, opens the payment header and payment type tables. It
 * then loads an existing batch and only afterwards connects the signals, so the check-box states
 * set during construction trigger no handlers. ShowChoice keeps the period controls in step with
 * fChoice, and the totals page adds and deletes header rows. Next on the second page calls
 * SaveBatch, which creates or saves the batch and closes with mrOk only if nothing threw.
 */
#include "Donation/Widgets/VantoNewBatchFrm.h"

#include "Accounting/VantoAccounting.h"
#include "Data/VantoConnection.h"
#include "Donation/VantoBatchHeaderChecks.h"
#include "Donation/VantoBatchOperations.h"
#include "Donation/VantoTable_Batch.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivDataSetModel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TBatchPeriodSettings PeriodSettings(TVantoConnection *connection, TVantoAccountingModule *accounting)
{
  TBatchPeriodSettings settings;
  // A null connection, as in the translation factory's form, gets default settings; a null
  // accounting module gives TempOpenPeriod 0.
  if (!connection)
    return settings;
  settings.TempOpenPeriod = accounting ? accounting->TempOpenPeriod() : 0;
  settings.OpenPeriod = connection->GetIntProp(vpVANTOOpenPeriod);
  settings.FuturePeriodsAllowed = connection->GetIntProp(vpNumberFuturePeriodsAllowed);
  settings.FiscalPeriodDiff = connection->GetIntProp(vpFiscalPeriodDiff);
  return settings;
}

void FillCodes(QComboBox &box, TVantoListCodeTable &codes)
{
  // Unlike the settings page, this box lists bare codes sorted ignoring case, with no blank item;
  // an empty table leaves it empty.
  box.clear();
  QStringList list;
  for (codes.First(); !codes.Eof(); codes.Next())
    list << codes.GetCode();
  list.sort(Qt::CaseInsensitive);
  box.addItems(list);
}

// The payment header in the grid: a total's payment type and currency are chosen when it is
// added; the grid edits its amounts, and nothing of a read-only header.
class TPmtHeaderGridModel : public TKivDataSetModel
{
public:
  using TKivDataSetModel::TKivDataSetModel;
  // Set by LoadBatch for a reversal-only correction.
  bool ReadOnly = false;
  Qt::ItemFlags flags(const QModelIndex &index) const override
  {
    Qt::ItemFlags flags = TKivDataSetModel::flags(index);
    const TKivField *field = FieldOfColumn(index.column());
    // The payment type and currency columns are never editable in the grid; with ReadOnly set, no
    // column is.
    if (ReadOnly
        || (field
            && (field->FieldName() == QLatin1String("PaymentTypeCode") || field->FieldName() == QLatin1String("TenderedCurrencyCode"))))
      flags &= ~Qt::ItemIsEditable;
    return flags;
  }
};

// Milliseconds for QTimer::start: 600000 ms is ten minutes without a save before the edited batch
// is unlocked.
constexpr int InactivityInterval = 600000;

} // namespace

// New batch: the offered periods come from the connection's properties and the accounting module's
// temporarily opened period, with today as reference.
TNewBatchHeaderForm::TNewBatchHeaderForm(TVantoConnection *connection, TVantoAccountingModule *accounting, const QDate &today)
    : TNewBatchHeaderForm(connection, accounting, nullptr, TBatchPeriodChoice::ForNewBatch(PeriodSettings(connection, accounting), today))
{}

// Edit: no accounting module is passed, so TempOpenPeriod is 0, and the choice starts from the
// batch's stored transaction date.
TNewBatchHeaderForm::TNewBatchHeaderForm(TVantoBatchTable &batch, const QDate &today)
    : TNewBatchHeaderForm(batch.VantoConnection(), nullptr, &batch,
                          TBatchPeriodChoice::ForBatch(PeriodSettings(batch.VantoConnection(), nullptr), today, batch.GetTransactionDate()))
{}

TNewBatchHeaderForm::TNewBatchHeaderForm(TVantoConnection *connection, TVantoAccountingModule *accounting, TVantoBatchTable *batch,
                                         const TBatchPeriodChoice &choice)
    : fConnection(connection), fAccounting(accounting), fBatch(batch), fChoice(choice), fDescriptionEdit(new QLineEdit),
      fWizard(new QStackedWidget), fPeriodCombo(new QComboBox), fFiscalPeriodLbl(new QLabel),
      fFirstPeriodLbl(new QLabel(tr("The date used will open the first period."))), fTotalsTabLbl(new QLabel),
      fCalendar(new QCalendarWidget), fMultiCurrencyCheckBox(new QCheckBox(tr("Multi-Currency"))),
      fAutoExchangeRate(new QCheckBox(tr("Auto-Supply Exchange Rate"))), fGrid(new QTableView), fModel(new TPmtHeaderGridModel(this)),
      fAutoRateBox(new QListWidget), fPaymentTypeBox(new QComboBox), fCurrencyBox(new QComboBox), fTotalEdit(new QLineEdit),
      fAmountEdit(new QLineEdit), fAddBtn(new QPushButton(tr("Add"))), fDeleteBtn(new QPushButton(tr("Delete"))),
      fCancelBtn(new QPushButton(tr("Cancel"))), fPrevBtn(new QPushButton(tr("< Back"))), fNextBtn(new QPushButton(tr("Next >"))),
      fInactivityTimer(new QTimer(this))
{
  setObjectName(QStringLiteral("NewBatchHeaderForm"));
  setWindowTitle(tr("New Batch"));
  setFixedSize(412, 387);
  fDescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
  fWizard->setObjectName(QStringLiteral("Wizard"));
  fPeriodCombo->setObjectName(QStringLiteral("PeriodCombo"));
  fFiscalPeriodLbl->setObjectName(QStringLiteral("FiscalPeriodLbl"));
  fFirstPeriodLbl->setObjectName(QStringLiteral("FirstPeriodLbl"));
  fTotalsTabLbl->setObjectName(QStringLiteral("TotalsTabLbl"));
  fMultiCurrencyCheckBox->setObjectName(QStringLiteral("MultiCurrencyCheckBox"));
  fAutoExchangeRate->setObjectName(QStringLiteral("AutoExchangeRate"));
  fAutoRateBox->setObjectName(QStringLiteral("AutoRateBox"));
  fAddBtn->setObjectName(QStringLiteral("AddBtn"));
  fDeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  fPrevBtn->setObjectName(QStringLiteral("PrevBtn"));
  fNextBtn->setObjectName(QStringLiteral("NextBtn"));
  KivTranslatableProps = {QStringLiteral("Caption"),
                          QStringLiteral("FirstPeriodLbl.Caption"),
                          QStringLiteral("MultiCurrencyCheckBox.Caption"),
                          QStringLiteral("AutoExchangeRate.Caption"),
                          QStringLiteral("AddBtn.Caption"),
                          QStringLiteral("DeleteBtn.Caption"),
                          QStringLiteral("CancelBtn.Caption"),
                          QStringLiteral("PrevBtn.Caption"),
                          QStringLiteral("NextBtn.Caption")};

  QFont notice = fFirstPeriodLbl->font();
  notice.setBold(true);
  fFirstPeriodLbl->setFont(notice);
  fFirstPeriodLbl->setStyleSheet(QStringLiteral("color: #800000"));
  fTotalsTabLbl->setText(tr("Enter the totals of this batch."));

  auto *periodPage = new QWidget;
  auto *periodLayout = new QVBoxLayout(periodPage);
  periodLayout->addWidget(new QLabel(tr("Choose transaction date and period.")));
  auto *periodFields = new QFormLayout;
  periodFields->addRow(tr("Period"), fPeriodCombo);
  periodFields->addRow(QString(), fFiscalPeriodLbl);
  periodLayout->addLayout(periodFields);
  periodLayout->addWidget(fFirstPeriodLbl);
  periodLayout->addWidget(new QLabel(tr("Transaction Date")));
  periodLayout->addWidget(fCalendar);

  auto *totalsPage = new QWidget;
  auto *totalsLayout = new QVBoxLayout(totalsPage);
  totalsLayout->addWidget(fTotalsTabLbl);
  auto *switches = new QHBoxLayout;
  switches->addWidget(fMultiCurrencyCheckBox);
  switches->addWidget(fAutoExchangeRate);
  totalsLayout->addLayout(switches);
  totalsLayout->addWidget(fGrid, 1);
  auto *entry = new QHBoxLayout;
  for (QWidget *widget : {static_cast<QWidget *>(fPaymentTypeBox), static_cast<QWidget *>(fTotalEdit), static_cast<QWidget *>(fCurrencyBox),
                          static_cast<QWidget *>(fAmountEdit), static_cast<QWidget *>(fAddBtn), static_cast<QWidget *>(fDeleteBtn)})
    entry->addWidget(widget);
  totalsLayout->addLayout(entry);
  totalsLayout->addWidget(new QLabel(tr("Auto-Supplied Exchange Rates:")));
  totalsLayout->addWidget(fAutoRateBox);
  fWizard->addWidget(periodPage);
  fWizard->addWidget(totalsPage);

  auto *top = new QFormLayout;
  top->addRow(tr("Description:"), fDescriptionEdit);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(fCancelBtn);
  buttons->addWidget(fPrevBtn);
  buttons->addWidget(fNextBtn);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(fWizard, 1);
  layout->addLayout(buttons);

  fGrid->setModel(fModel);
  fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  fGrid->verticalHeader()->hide();

  // Without a connection nothing is opened and the model gets no data set.
  if (fConnection) {
    fHeader.SetConnection(fConnection);
    fHeader.SetAutoExchangeRate(fConnection->GetBoolProp(vpAutoSupplyExchangeRate));
    fHeader.Open();
    fPaymentTypes.SetConnection(fConnection);
    fPaymentTypes.Open();
    FillCodes(*fPaymentTypeBox, fPaymentTypes);
    FillCodes(*fCurrencyBox, fHeader.Currencies());
    // Preselects the base currency when it is among the listed codes.
    fCurrencyBox->setCurrentText(fConnection->GetStrProp(vpBaseCurrency));
    fModel->SetDataSet(&fHeader);
    fTotalEdit->setPlaceholderText(fHeader.FieldByName(QStringLiteral("TenderedAmount")).DisplayLabel());
    fAmountEdit->setPlaceholderText(fHeader.FieldByName(QStringLiteral("Amount")).DisplayLabel());
  }
  // LoadBatch replaces the header rows with the batch's, sets the multi-currency box and read-only
  // state, and starts the inactivity timer.
  if (fBatch)
    LoadBatch();
  // Set after LoadBatch so an edited batch shows the header's own setting; the toggled handler is
  // connected later, so this does not write back to fHeader.
  fAutoExchangeRate->setChecked(fHeader.AutoExchangeRate());
  // Each rate the header supplies itself is listed as currency and rate, e.g. "USD: 1.25".
  fHeader.OnAutoRate = [this](TBatchPmtHeader &header) {
    fAutoRateBox->addItem(header.GetTenderedCurrencyCode() + QStringLiteral(": ") + QString::number(header.GetRate()));
  };

  KivConnect(fPeriodCombo, &QComboBox::activated, this, &TNewBatchHeaderForm::PeriodChosen);
  KivConnect(fCalendar, &QCalendarWidget::clicked, this, &TNewBatchHeaderForm::DateClicked);
  KivConnect(fMultiCurrencyCheckBox, &QCheckBox::toggled, this, &TNewBatchHeaderForm::ShowMultiCurrency);
  KivConnect(fAutoExchangeRate, &QCheckBox::toggled, this, [this](bool on) { fHeader.SetAutoExchangeRate(on); });
  KivConnect(fAddBtn, &QPushButton::clicked, this, &TNewBatchHeaderForm::AddTotal);
  KivConnect(fDeleteBtn, &QPushButton::clicked, this, &TNewBatchHeaderForm::DeleteTotal);
  KivConnect(fNextBtn, &QPushButton::clicked, this, &TNewBatchHeaderForm::Next);
  KivConnect(fPrevBtn, &QPushButton::clicked, this, &TNewBatchHeaderForm::Prev);
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  KivConnect(fInactivityTimer, &QTimer::timeout, this, [this] {
    // Stopping first makes the unlock run once per timeout; a new batch has nothing to unlock.
    fInactivityTimer->stop();
    if (fBatch)
      fBatch->UnlockBatch();
  });
  // The check-box states were set before the connections, so the period controls and the
  // multi-currency columns are brought in line by direct calls.
  ShowChoice();
  ShowMultiCurrency();
  fWizard->setCurrentIndex(0);
  fPrevBtn->setEnabled(false);
}

// fModel is a child of this and is deleted by the QObject base after the member fHeader is
// destroyed; detaching first keeps the model from holding a destroyed data set.
TNewBatchHeaderForm::~TNewBatchHeaderForm() { fModel->SetDataSet(nullptr); }

void TNewBatchHeaderForm::LoadBatch()
{
  // Set here for an edit; for a new batch fBatchID stays 0 until SaveBatch.
  fBatchID = fBatch->GetID();
  setWindowTitle(tr("Edit Batch: ") + QString::number(fBatchID));
  fDescriptionEdit->setText(fBatch->GetDescription());
  fHeader.LoadFromBatch(fBatchID);
  fMultiCurrencyCheckBox->setChecked(fHeader.IsMultiCurrency());
  // A reversal-only correction makes the totals read-only: no grid editing, and Add and Delete
  // disabled.
  const bool readOnly = fHeader.IsReversalOnlyCorrection();
  static_cast<TPmtHeaderGridModel *>(fModel)->ReadOnly = readOnly;
  fAddBtn->setEnabled(!readOnly);
  fDeleteBtn->setEnabled(!readOnly);
  // The caller's lock is released if this runs out before a save.
  fInactivityTimer->start(InactivityInterval);
}

void TNewBatchHeaderForm::ShowChoice()
{
  // While set, PeriodChosen ignores index changes caused by rebuilding the combo.
  fShowing = true;
  fPeriodCombo->clear();
  for (const TOfferedPeriod &period : fChoice.Periods())
    fPeriodCombo->addItem(TBatchPeriodChoice::PeriodText(period));
  fPeriodCombo->setCurrentIndex(fChoice.Selected());
  fFiscalPeriodLbl->setText(fChoice.FiscalPeriodText());
  fFirstPeriodLbl->setVisible(fChoice.OpensFirstPeriod());
  // An invalid minimum date lets the calendar reach back to 1 January 1900; the upper end is
  // always the choice's maximum.
  fCalendar->setDateRange(fChoice.MinimumDate().isValid() ? fChoice.MinimumDate() : QDate(1900, 1, 1), fChoice.MaximumDate());
  fCalendar->setSelectedDate(fChoice.Date());
  fShowing = false;
}

void TNewBatchHeaderForm::PeriodChosen(int index)
{
  if (fShowing)
    return;
  // fChoice settles the resulting period and date, and ShowChoice redraws every period control
  // from it.
  fChoice.SelectPeriod(index);
  ShowChoice();
}

void TNewBatchHeaderForm::DateClicked(const QDate &date)
{
  fChoice.SelectDate(date);
  ShowChoice();
}

void TNewBatchHeaderForm::ShowMultiCurrency()
{
  const bool multi = fMultiCurrencyCheckBox->isChecked();
  // Each field's column is looked up by name in the model; a field with no column (-1) is skipped.
  for (const char *name : {"TenderedCurrencyCode", "Rate", "Amount", "TenderedCurrent", "Current"}) {
    const int column = [&] {
      for (int c = 0; c < fModel->columnCount(); ++c)
        if (fModel->FieldOfColumn(c)->FieldName() == QLatin1String(name))
          return c;
      return -1;
    }();
    if (column >= 0)
      fGrid->setColumnHidden(column, !multi || QLatin1String(name).contains(QLatin1String("Current")));
  }
  // The currency and amount entries and the auto-rate switch apply only to multi-currency totals.
  fCurrencyBox->setVisible(multi);
  fAmountEdit->setVisible(multi);
  fAutoExchangeRate->setVisible(multi);
}

void TNewBatchHeaderForm::AddTotal()
{
  // The appended record is filled from the entry line and posted; any exception cancels it and
  // passes on, so no half-filled row remains.
  fHeader.Append();
  try {
    fHeader.FieldByName(QStringLiteral("PaymentTypeCode")).SetValue(fPaymentTypeBox->currentText());
    // Without multi-currency the tendered currency is left as the new record has it.
    if (fMultiCurrencyCheckBox->isChecked())
      fHeader.FieldByName(QStringLiteral("TenderedCurrencyCode")).SetValue(fCurrencyBox->currentText());
    fHeader.FieldByName(QStringLiteral("TenderedAmount")).SetValue(fTotalEdit->text().trimmed());
    // A blank converted amount is left unset.
    if (fMultiCurrencyCheckBox->isChecked() && !fAmountEdit->text().trimmed().isEmpty())
      fHeader.FieldByName(QStringLiteral("Amount")).SetValue(fAmountEdit->text().trimmed());
    fHeader.Post();
  } catch (...) {
    fHeader.Cancel();
    throw;
  }
  // Cleared only after a successful post, so a rejected total stays in the edits for correction.
  fTotalEdit->clear();
  fAmountEdit->clear();
}

void TNewBatchHeaderForm::DeleteTotal()
{
  const QModelIndex current = fGrid->currentIndex();
  // Nothing happens without a current grid cell or when there are no rows.
  if (!current.isValid() || fHeader.IsEmpty())
    return;
  fHeader.CheckBrowseMode();
  // The grid row is mapped to its record through a bookmark, so Delete removes the row the user
  // selected.
  fHeader.GotoBookmark(fHeader.RecordBookmark(current.row()));
  // For a saved batch the row's payment type and currency pair is checked against the batch before
  // Delete; if the check throws, the row stays.
  if (fBatch)
    VantoBatches::CheckNoDonationsOfPair(*fConnection, fBatchID, fHeader.GetPaymentTypeCode(), fHeader.GetTenderedCurrencyCode());
  fHeader.Delete();
}

void TNewBatchHeaderForm::Next()
{
  // On the first page Next only advances and relabels the button OK; on the second it saves.
  if (fWizard->currentIndex() == 0) {
    fWizard->setCurrentIndex(1);
    fPrevBtn->setEnabled(true);
    fNextBtn->setText(tr("OK"));
    return;
  }
  SaveBatch();
}

void TNewBatchHeaderForm::Prev()
{
  fWizard->setCurrentIndex(0);
  fPrevBtn->setEnabled(false);
  fNextBtn->setText(tr("Next >"));
}

void TNewBatchHeaderForm::SaveBatch()
{
  fHeader.CheckBrowseMode();
  // The batch gets the description and fChoice's date.
  const VantoBatches::TNewBatch values{fDescriptionEdit->text(), fChoice.Date()};
  if (fBatch) {
    VantoBatches::SaveBatchHeader(*fBatch, values, fHeader);
    fInactivityTimer->stop();
  } else {
    // Read before CreateBatch; the temporarily open period is used only when CreateBatch returned
    // without throwing and an accounting module is known.
    const bool usesTempOpen = fChoice.UsesTempOpenPeriod();
    fBatchID = VantoBatches::CreateBatch(*fConnection, values, fHeader);
    if (usesTempOpen && fAccounting)
      fAccounting->UseTempOpenPeriod();
  }
  // Reached only when the save did not throw, so a failed save keeps the dialog open.
  SetModalResult(mrOk);
}

int NewBatch(TVantoConnection &connection, TVantoAccountingModule *accounting)
{
  // Both checks run before the dialog is built, so a failing one throws without showing it.
  VantoBatches::CheckBaseCurrency(connection);
  VantoBatches::CheckAccountingSetup(connection, 0);
  TNewBatchHeaderForm form(&connection, accounting);
  // BatchID is set only by SaveBatch, so a cancelled dialog answers 0.
  return form.ShowModal() == mrOk ? form.BatchID() : 0;
}

bool EditBatchHeader(TVantoConnection &connection, int batchID)
{
  TVantoBatchTable batch;
  // Opened and locked before the form is built, since the form's constructor reads the batch's ID,
  // description and transaction date.
  batch.OpenBatch(&connection, batchID);
  batch.LockBatchAfresh();
  TNewBatchHeaderForm form(batch);
  // The batch component releases the lock it still holds when it goes.
  return form.ShowModal() == mrOk;
}

// Built with no connection and no accounting module: PeriodSettings answers defaults and nothing
// is opened.
KIV_TRANSLATABLE_FORM(TNewBatchHeaderForm, [] { return new TNewBatchHeaderForm(nullptr, nullptr); })
