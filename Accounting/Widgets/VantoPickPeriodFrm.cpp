/*
 * Builds a modal dialog that picks a month and a year. Each combo item carries its number as data,
 * and ChosenPeriod turns the pair into a period index with PeriodIndex. UpdateOK re-checks the
 * choice on every combo change through PeriodPickerAllows, given the initial period and the limit
 * flag, and enables or disables OK. PickPeriod shows the dialog modally and reports the choice, or
 * the initial period it was given when not confirmed.
 */
#include "Accounting/Widgets/VantoPickPeriodFrm.h"

#include "Accounting/VantoPeriodDisplay.h"
#include "Accounting/VantoPeriods.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>

TVantoPickPeriodForm::TVantoPickPeriodForm(int initialPeriod, bool limit)
    : fInitialPeriod(initialPeriod != 0 ? initialPeriod : PeriodOfDate(QDate::currentDate())), fLimit(limit), fMonthBox(new QComboBox),
      fYearBox(new QComboBox), fOKBtn(new QPushButton(tr("OK"))), fCancelBtn(new QPushButton(tr("Cancel")))
{
  setObjectName(QStringLiteral("VantoPickPeriodForm"));
  setWindowTitle(tr("Pick a period..."));
  setFixedSize(236, 134);
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("OKBtn.Caption"), QStringLiteral("CancelBtn.Caption")};
  // Month items hold 1 to 12 as data, so a month's index is its number minus one. Names come from
  // the default locale.
  for (int month = 1; month <= 12; ++month)
    fMonthBox->addItem(QLocale().standaloneMonthName(month, QLocale::LongFormat), month);
  fMonthBox->setMaxVisibleItems(12);
  for (int year : PeriodPickerYears(fInitialPeriod, fLimit))
    fYearBox->addItem(QString::number(year), year);
  int month = 0;
  int year = 0;
  PeriodToMonthYear(fInitialPeriod, month, year);
  fMonthBox->setCurrentIndex(month - 1);
  // findData returns -1 when the year is not among the listed years. No year is then selected, and
  // its data reads as 0 in ChosenPeriod.
  fYearBox->setCurrentIndex(fYearBox->findData(year));
  fOKBtn->setDefault(true);

  auto *fields = new QFormLayout;
  fields->addRow(tr("Month:"), fMonthBox);
  fields->addRow(tr("Year"), fYearBox);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(fOKBtn);
  buttons->addWidget(fCancelBtn);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // Connected only after the initial selection, so UpdateOK is called once by hand at the end.
  KivConnect(fMonthBox, &QComboBox::currentIndexChanged, this, &TVantoPickPeriodForm::UpdateOK);
  KivConnect(fYearBox, &QComboBox::currentIndexChanged, this, &TVantoPickPeriodForm::UpdateOK);
  KivConnect(fOKBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  UpdateOK();
}

// With no item selected, currentData() is invalid and toInt() gives 0 for that part.
int TVantoPickPeriodForm::ChosenPeriod() const { return PeriodIndex(fMonthBox->currentData().toInt(), fYearBox->currentData().toInt()); }

void TVantoPickPeriodForm::UpdateOK() { fOKBtn->setEnabled(PeriodPickerAllows(ChosenPeriod(), fInitialPeriod, fLimit)); }

bool PickPeriod(int initialPeriod, bool limit, int &chosen)
{
  TVantoPickPeriodForm form(initialPeriod, limit);
  const bool ok = form.ShowModal() == mrOk;
  // When not confirmed, chosen gets initialPeriod exactly as passed. A 0 stays 0, even though the
  // dialog itself started at today's period.
  chosen = ok ? form.ChosenPeriod() : initialPeriod;
  return ok;
}

// The registered factory starts at today's period with no limit.
KIV_TRANSLATABLE_FORM(TVantoPickPeriodForm, [] { return new TVantoPickPeriodForm(0, false); })
