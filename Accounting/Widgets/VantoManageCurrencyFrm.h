#pragma once

#include "Accounting/VantoTable_Currency.h"
#include "Accounting/Widgets/VantoGridEditing.h"
#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/KivLinkTable.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QLabel;
class TKivDBEdit;
class QTableView;
class TVantoConnection;

// "Manage Currencies": the currencies in an editable grid and the line that compares the
// current one with the base currency.
class TVantoManageCurrencyForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  explicit TVantoManageCurrencyForm(TVantoConnection *connection);

  QTableView *Grid() const { return fGrid; }
  QLabel *ExchangeRateLbl() const { return fExchangeRateLbl; }
  TKivDBEdit *DescriptionEdit() const { return fDescriptionEdit; }
  TVantoCurrencyTable &Currencies() { return fCurrencies; }
  void SaveChanges() { fEditing.SaveChanges(); }
  void UpdateExchangeRateLine();

protected:
  bool CloseQuery() override;

private:
  TVantoCurrencyTable fCurrencies;
  TVantoGridEditing fEditing;
  TKivTableLink fLink;
  TKivDataChangeNotifier fSettingsNotifier;
  QTableView *fGrid;
  TKivDBEdit *fCodeEdit, *fDescriptionEdit, *fExchangeRateEdit;
  QLabel *fExchangeRateLbl;
};

// "Manage Payment Types": the payment types in an editable grid.
class TVantoManagePaymentTypeForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  explicit TVantoManagePaymentTypeForm(TVantoConnection *connection);
  QTableView *Grid() const { return fGrid; }

protected:
  bool CloseQuery() override;

private:
  TVantoPaymentTypeTable fPaymentTypes;
  TVantoGridEditing fEditing;
  QTableView *fGrid;
};
