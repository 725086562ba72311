/*
 * Builds the Accounting page of the module's settings and moves those settings between its widgets
 * and the database. The constructor lays out the widgets and connects the month box and the
 * calendar-year box to UpdateExample, which shows today's period beside the fiscal period it maps
 * to. LoadSettings opens or re-reads the currency table, puts the stored settings into the widgets
 * and fills the base-currency list from that table. SaveSettings reads the widgets back and hands
 * them, with the same currency table, to VantoAccountingSettings. IsSetupComplete opens the
 * currency table itself when LoadSettings has not run yet.
 */
#include "Accounting/Widgets/VantoAccountingModulePropFrm.h"

#include "Data/VantoConnection.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

TVantoAccountingModulePropForm::TVantoAccountingModulePropForm(TVantoModule *module)
    : TVantoModulePropFormWidget(module), fSheet(new QWidget), fFiscalYearMonthBox(new QComboBox),
      fUsesBeginningCalendarYearBox(new QCheckBox(tr("Use the year of first period."))), fTodayLbl(new QLabel),
      fFiscalPeriodLbl(new QLabel), fFuturePeriodBox(new QSpinBox), fBaseCurrencyBox(new QComboBox),
      fAutoExchangeRate(new QCheckBox(tr("Auto Supply Exchange Rate"))), fEnforceValidRcCoa(new QCheckBox(tr("Enforce Valid RC/COA"))),
      fAllowBackPostBox(new QCheckBox(tr("Accounting allows back post")))
{
  setObjectName(QStringLiteral("VantoAccountingModulePropForm"));
  fSheet->setObjectName(QStringLiteral("AccountingSheet"));
  fUsesBeginningCalendarYearBox->setObjectName(QStringLiteral("UsesBeginningCalendarYearBox"));
  fAutoExchangeRate->setObjectName(QStringLiteral("AutoExchangeRate"));
  fEnforceValidRcCoa->setObjectName(QStringLiteral("EnforceValidRcCoa"));
  fAllowBackPostBox->setObjectName(QStringLiteral("AllowBackPostBox"));
  KivTranslatableProps = {QStringLiteral("UsesBeginningCalendarYearBox.Caption"), QStringLiteral("AutoExchangeRate.Caption"),
                          QStringLiteral("EnforceValidRcCoa.Caption"), QStringLiteral("AllowBackPostBox.Caption")};

  // Each item's data is the zero-based month (January 0, December 11), which equals its index, so
  // FiscalChoice and LoadSettings work with currentIndex and setCurrentIndex directly; the names
  // come from the default locale.
  for (int month = 1; month <= 12; ++month)
    fFiscalYearMonthBox->addItem(QLocale().standaloneMonthName(month, QLocale::LongFormat), month - 1);
  fFiscalYearMonthBox->setMaxVisibleItems(12);
  // At most two periods ahead can be allowed; QSpinBox clamps a stored value outside 0..2 when
  // LoadSettings sets it.
  fFuturePeriodBox->setRange(0, 2);
  fBaseCurrencyBox->setEditable(false);

  auto *fiscal = new QGroupBox(tr("Fiscal Periods"));
  auto *fiscalLayout = new QFormLayout(fiscal);
  fiscalLayout->addRow(tr("Beginning month of fiscal year:"), fFiscalYearMonthBox);
  fiscalLayout->addRow(QString(), fUsesBeginningCalendarYearBox);
  fiscalLayout->addRow(tr("Example:"), new QLabel(tr("Calendar") + QStringLiteral(" --> ") + tr("Accounting")));
  // The label on the left names today's period and the one on the right shows its fiscal code;
  // UpdateExample fills both.
  fiscalLayout->addRow(fTodayLbl, fFiscalPeriodLbl);
  auto *future = new QGroupBox(tr("Future Posting"));
  auto *futureLayout = new QFormLayout(future);
  futureLayout->addRow(tr("Future Periods Allowed"), fFuturePeriodBox);
  auto *base = new QGroupBox(tr("Base Currency"));
  auto *baseLayout = new QVBoxLayout(base);
  baseLayout->addWidget(fBaseCurrencyBox);
  baseLayout->addWidget(fAutoExchangeRate);
  auto *sheet = new QVBoxLayout(fSheet);
  // The two switches sit directly on the page below the three group boxes, and the stretch keeps
  // all of them at the top.
  for (QWidget *widget : {static_cast<QWidget *>(fiscal), static_cast<QWidget *>(future), static_cast<QWidget *>(base),
                          static_cast<QWidget *>(fEnforceValidRcCoa), static_cast<QWidget *>(fAllowBackPostBox)})
    sheet->addWidget(widget);
  sheet->addStretch(1);
  PageControl1()->addTab(fSheet, tr("Accounting"));

  KivConnect(fFiscalYearMonthBox, &QComboBox::currentIndexChanged, this, &TVantoAccountingModulePropForm::UpdateExample);
  KivConnect(fUsesBeginningCalendarYearBox, &QCheckBox::toggled, this, &TVantoAccountingModulePropForm::UpdateExample);
  // Runs once here so the example is filled before any settings are loaded.
  UpdateExample();
}

TFiscalYearChoice TVantoAccountingModulePropForm::FiscalChoice() const
{
  // An empty month box gives index -1, which is clamped to 0 so the choice never holds a negative
  // month.
  return {qMax(0, fFiscalYearMonthBox->currentIndex()), fUsesBeginningCalendarYearBox->isChecked()};
}

void TVantoAccountingModulePropForm::UpdateExample()
{
  // The calendar-year choice only matters when the year does not start in January (index 0), so
  // the box is disabled then; its checked state is still read by FiscalChoice and saved.
  fUsesBeginningCalendarYearBox->setEnabled(fFiscalYearMonthBox->currentIndex() > 0);
  const int today = PeriodOfDate(QDate::currentDate());
  fTodayLbl->setText(PeriodName(today));
  // The fiscal code is today's period number shifted by the offset FiscalPeriodDiff gives for the
  // chosen start month and year rule.
  fFiscalPeriodLbl->setText(PeriodCode(today + FiscalPeriodDiff(FiscalChoice())));
}

void TVantoAccountingModulePropForm::FillCurrencies(const QString &selected)
{
  fBaseCurrencyBox->clear();
  // The empty first item has empty data, so a setting with no base currency, or with a code
  // missing from the table, selects it, and saving that item stores an empty code.
  fBaseCurrencyBox->addItem(QString(), QString());
  QList<QPair<QString, QString>> entries;
  for (fCurrencies.First(); !fCurrencies.Eof(); fCurrencies.Next())
    entries.append({fCurrencies.GetCode(), fCurrencies.GetCode() + QStringLiteral("; ") + fCurrencies.GetDescription()});
  // Sorted by the shown text without regard to case; since every text starts with its code, the
  // list is in code order.
  std::sort(entries.begin(), entries.end(),
            [](const auto &a, const auto &b) { return a.second.compare(b.second, Qt::CaseInsensitive) < 0; });
  for (const auto &entry : entries)
    fBaseCurrencyBox->addItem(entry.second, entry.first);
  // Matched on the item data (the bare code) with MatchFixedString, so case does not matter; a
  // miss gives -1, which becomes the empty first item.
  const int index = fBaseCurrencyBox->findData(selected, Qt::UserRole, Qt::MatchFixedString);
  fBaseCurrencyBox->setCurrentIndex(qMax(0, index));
}

void TVantoAccountingModulePropForm::LoadSettings()
{
  TVantoConnection &connection = *Module()->Connection();
  // The first load binds and opens the table; later loads re-read it so currencies added in the
  // meantime appear.
  if (!fCurrencies.Active()) {
    fCurrencies.SetConnection(&connection);
    fCurrencies.Open();
  } else {
    fCurrencies.Refresh();
  }
  // Read after the currency table is open because FillCurrencies walks that table.
  const TAccountingSettings settings = VantoAccountingSettings::Load(connection);
  fFiscalYearMonthBox->setCurrentIndex(settings.FiscalYear.FirstMonth);
  fUsesBeginningCalendarYearBox->setChecked(settings.FiscalYear.UsesBeginningCalendarYear);
  fFuturePeriodBox->setValue(settings.FuturePeriodsAllowed);
  FillCurrencies(settings.BaseCurrency);
  fAutoExchangeRate->setChecked(settings.AutoSupplyExchangeRate);
  fEnforceValidRcCoa->setChecked(settings.EnforceValidRcCoa);
  fAllowBackPostBox->setChecked(settings.AccountingAllowsBackPost);
  // The connected signals only fire when a value actually changes, so this call also covers
  // settings equal to what the boxes already showed.
  UpdateExample();
}

void TVantoAccountingModulePropForm::SaveSettings()
{
  TAccountingSettings settings;
  settings.FiscalYear = FiscalChoice();
  settings.FuturePeriodsAllowed = fFuturePeriodBox->value();
  settings.BaseCurrency = fBaseCurrencyBox->currentData().toString();
  settings.AutoSupplyExchangeRate = fAutoExchangeRate->isChecked();
  settings.EnforceValidRcCoa = fEnforceValidRcCoa->isChecked();
  settings.AccountingAllowsBackPost = fAllowBackPostBox->isChecked();
  // Every field of the settings is taken from the page as it stands, so nothing loaded earlier is
  // carried over unseen.
  VantoAccountingSettings::Save(*Module()->Connection(), fCurrencies, settings);
}

bool TVantoAccountingModulePropForm::IsSetupComplete()
{
  // Opened here when the setup check comes before LoadSettings; an already open table is used
  // without a refresh.
  if (!fCurrencies.Active()) {
    fCurrencies.SetConnection(Module()->Connection());
    fCurrencies.Open();
  }
  return VantoAccountingSettings::IsSetupComplete(*Module()->Connection(), fCurrencies);
}

// The form is built here with a null module; the constructor works without one, since it never
// reads the module.
KIV_TRANSLATABLE_FORM(TVantoAccountingModulePropForm, [] { return new TVantoAccountingModulePropForm(nullptr); })
