/*
 * Declares the Accounting settings page: its widgets are made once in the constructor, filled by
 * LoadSettings and read back by SaveSettings, and a few of them are exposed through accessors.
 */
#pragma once

#include "Accounting/VantoAccountingSettings.h"
#include "Accounting/VantoTable_Currency.h"
#include "Shell/Widgets/VantoModulePropFrm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The Accounting module's settings: the "Accounting" page with the fiscal year, the future
// periods allowed, the base currency and the three switches.
class TVantoAccountingModulePropForm : public TVantoModulePropFormWidget
{
  Q_OBJECT

public:
  explicit TVantoAccountingModulePropForm(TVantoModule *module);

  void LoadSettings() override;
  void SaveSettings() override;
  bool IsSetupComplete() override;

  // Only some widgets have accessors; the exchange-rate and back-post boxes have none.
  QComboBox *FiscalYearMonthBox() const { return fFiscalYearMonthBox; }
  QCheckBox *UsesBeginningCalendarYearBox() const { return fUsesBeginningCalendarYearBox; }
  QLabel *FiscalPeriodLbl() const { return fFiscalPeriodLbl; }
  QSpinBox *FuturePeriodBox() const { return fFuturePeriodBox; }
  QComboBox *BaseCurrencyBox() const { return fBaseCurrencyBox; }
  QCheckBox *EnforceValidRcCoa() const { return fEnforceValidRcCoa; }

private:
  TFiscalYearChoice FiscalChoice() const;
  void UpdateExample();
  void FillCurrencies(const QString &selected);

  // Feeds the base-currency list and is passed to the settings store on save and on the setup
  // check; it is opened on the first LoadSettings or IsSetupComplete.
  TVantoCurrencyTable fCurrencies;
  QWidget *fSheet;
  QComboBox *fFiscalYearMonthBox;
  QCheckBox *fUsesBeginningCalendarYearBox;
  // fTodayLbl holds the name of today's period and fFiscalPeriodLbl the fiscal code that
  // UpdateExample derives for it.
  QLabel *fTodayLbl, *fFiscalPeriodLbl;
  QSpinBox *fFuturePeriodBox;
  QComboBox *fBaseCurrencyBox;
  QCheckBox *fAutoExchangeRate, *fEnforceValidRcCoa, *fAllowBackPostBox;
};
