#pragma once

#include "Accounting/VantoTable_Currency.h"
#include "Donation/VantoBatchHeader.h"
#include "Donation/VantoBatchPeriodChoice.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;
class TKivDataSetModel;
class TVantoAccountingModule;
class TVantoBatchTable;
class TVantoConnection;

// "New Batch" and "Edit Batch: N": a wizard of two pages, the period and transaction date,
// then the totals the operator counted per payment type and currency (the payment header).
// Totals are added from the line below the grid; the grid edits the amounts of a total.
// OK creates the batch, or saves the header of the batch, in one transaction.
class TNewBatchHeaderForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // Accounting may be nullptr (no temporarily opened period then).
  TNewBatchHeaderForm(TVantoConnection *connection, TVantoAccountingModule *accounting, const QDate &today = QDate::currentDate());
  // Edits Batch, opened and locked by the caller; the lock is released after ten minutes
  // without a save and taken again by OK.
  explicit TNewBatchHeaderForm(TVantoBatchTable &batch, const QDate &today = QDate::currentDate());
  ~TNewBatchHeaderForm() override;

  QLineEdit *DescriptionEdit() const { return fDescriptionEdit; }
  QStackedWidget *Wizard() const { return fWizard; }
  QComboBox *PeriodCombo() const { return fPeriodCombo; }
  QLabel *FiscalPeriodLbl() const { return fFiscalPeriodLbl; }
  QLabel *FirstPeriodLbl() const { return fFirstPeriodLbl; }
  QCalendarWidget *Calendar() const { return fCalendar; }
  QCheckBox *MultiCurrencyCheckBox() const { return fMultiCurrencyCheckBox; }
  QCheckBox *AutoExchangeRate() const { return fAutoExchangeRate; }
  QTableView *Grid() const { return fGrid; }
  QListWidget *AutoRateBox() const { return fAutoRateBox; }
  QComboBox *PaymentTypeBox() const { return fPaymentTypeBox; }
  QComboBox *CurrencyBox() const { return fCurrencyBox; }
  QLineEdit *TotalEdit() const { return fTotalEdit; }
  QLineEdit *AmountEdit() const { return fAmountEdit; }
  QPushButton *AddBtn() const { return fAddBtn; }
  QPushButton *DeleteBtn() const { return fDeleteBtn; }
  QPushButton *PrevBtn() const { return fPrevBtn; }
  QPushButton *NextBtn() const { return fNextBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }

  TBatchPmtHeader &Header() { return fHeader; }
  const TBatchPeriodChoice &Choice() const { return fChoice; }
  // The batch created by OK (0 before) or edited.
  int BatchID() const { return fBatchID; }
  QTimer *InactivityTimer() const { return fInactivityTimer; }

private:
  TNewBatchHeaderForm(TVantoConnection *connection, TVantoAccountingModule *accounting, TVantoBatchTable *batch,
                      const TBatchPeriodChoice &choice);
  void LoadBatch();
  void ShowChoice();
  void PeriodChosen(int index);
  void DateClicked(const QDate &date);
  void ShowMultiCurrency();
  void AddTotal();
  void DeleteTotal();
  void Next();
  void Prev();
  void SaveBatch();

  TVantoConnection *fConnection;
  TVantoAccountingModule *fAccounting;
  TVantoBatchTable *fBatch;
  TBatchPmtHeader fHeader;
  TVantoPaymentTypeTable fPaymentTypes;
  TBatchPeriodChoice fChoice;
  int fBatchID = 0;
  bool fShowing = false;
  QLineEdit *fDescriptionEdit;
  QStackedWidget *fWizard;
  QComboBox *fPeriodCombo;
  QLabel *fFiscalPeriodLbl, *fFirstPeriodLbl, *fTotalsTabLbl;
  QCalendarWidget *fCalendar;
  QCheckBox *fMultiCurrencyCheckBox, *fAutoExchangeRate;
  QTableView *fGrid;
  TKivDataSetModel *fModel;
  QListWidget *fAutoRateBox;
  QComboBox *fPaymentTypeBox, *fCurrencyBox;
  QLineEdit *fTotalEdit, *fAmountEdit;
  QPushButton *fAddBtn, *fDeleteBtn, *fCancelBtn, *fPrevBtn, *fNextBtn;
  QTimer *fInactivityTimer;
};

// Creates a batch through the dialog (after the accounting set-up checks); answers its
// BatchID, 0 when cancelled.
int NewBatch(TVantoConnection &connection, TVantoAccountingModule *accounting);
// Edits the header of BatchID through the dialog under the batch's lock; whether OK saved it.
bool EditBatchHeader(TVantoConnection &connection, int batchID);
