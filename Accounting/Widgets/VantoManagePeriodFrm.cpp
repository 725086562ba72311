/*
 * Builds the "Manage Periods" window over an accounting module. It has labels and flat link-like
 * buttons for the period information, a checkable list of closing requirements and a close-period
 * button. Every shown value comes from one TVantoPeriodDisplay that RebuildDisplay gets from
 * BuildPeriodDisplay. Each user action calls the module first and then RebuildDisplay, and a
 * property-channel notifier rebuilds the window when a setting changes. fShownOpenPeriod holds the
 * open period last displayed, and fClosedOnce records a close made in this window.
 */
#include "Accounting/Widgets/VantoManagePeriodFrm.h"

#include "Accounting/VantoAccounting.h"
#include "Accounting/VantoAccountingScreens.h"
#include "Accounting/VantoPeriodDisplay.h"
#include "Accounting/VantoPeriods.h"
#include "Accounting/Widgets/VantoPickPeriodFrm.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "Shell/VantoSecurityManager.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A flat push button with no frame serves as a clickable text link.
QPushButton *LinkButton(const QString &name, const QString &text)
{
  auto *link = new QPushButton(text);
  link->setObjectName(name);
  link->setFlat(true);
  return link;
}

} // namespace

TVantoPeriodManageForm::TVantoPeriodManageForm(TVantoAccountingModule *module)
    : fModule(module), fTempOpenPeriodLbl(new QLabel), fOpenPeriodLbl(new QLabel), fFuturePeriodsLbl(new QLabel), fInfoLbl(new QLabel),
      fFiscalPeriodLbl(new QLabel),
      fTempOpenLink(LinkButton(QStringLiteral("TempOpenLink"), tr("(Click here to temporarily open a period.)"))),
      fStartFirstLink(LinkButton(QStringLiteral("StartFirstLink"), tr("(Click here to manually start the first open period.)"))),
      fIncrementLink(LinkButton(QStringLiteral("IncrementLink"), tr("(Increment)"))),
      fDecrementLink(LinkButton(QStringLiteral("DecrementLink"), tr("(Decrement)"))), fRequirementList(new QListWidget),
      fClosePeriodBtn(new QPushButton)
{
  setObjectName(QStringLiteral("VantoPeriodManageForm"));
  setWindowTitle(tr("Manage Periods"));
  resize(561, 422);
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("TempOpenLink.Caption"), QStringLiteral("StartFirstLink.Caption"),
                          QStringLiteral("IncrementLink.Caption"), QStringLiteral("DecrementLink.Caption")};
  fClosePeriodBtn->setObjectName(QStringLiteral("ClosePeriodBtn"));
  fInfoLbl->setStyleSheet(QStringLiteral("color: maroon"));
  // The toolbar action closes the window through WindowWidget(), not by closing this form
  // directly.
  ChildToolBar()->addAction(tr("Close"), this, [this] { WindowWidget()->close(); });

  auto *info = new QGroupBox(tr("Period Information"));
  auto *infoLayout = new QFormLayout(info);
  infoLayout->addRow(tr("Temp Open Period:"), fTempOpenPeriodLbl);
  infoLayout->addRow(QString(), fTempOpenLink);
  infoLayout->addRow(tr("Open Period:"), fOpenPeriodLbl);
  infoLayout->addRow(QString(), fStartFirstLink);
  infoLayout->addRow(tr("Future Periods:"), fFuturePeriodsLbl);
  infoLayout->addRow(tr("Info:"), fInfoLbl);
  infoLayout->addRow(tr("Fiscal Period:"), fFiscalPeriodLbl);
  auto *fiscalLinks = new QHBoxLayout;
  fiscalLinks->addWidget(fIncrementLink);
  fiscalLinks->addWidget(fDecrementLink);
  infoLayout->addRow(QString(), fiscalLinks);
  auto *closing = new QGroupBox(tr("Closing Procedures"));
  auto *closingLayout = new QVBoxLayout(closing);
  closingLayout->addWidget(new QLabel(tr("Closing Requirements")));
  closingLayout->addWidget(fRequirementList);
  closingLayout->addWidget(fClosePeriodBtn);
  ClientLayout()->addWidget(info);
  ClientLayout()->addWidget(closing, 1);

  KivConnect(fClosePeriodBtn, &QPushButton::clicked, this, &TVantoPeriodManageForm::ClosePeriodBtnClick);
  KivConnect(fStartFirstLink, &QPushButton::clicked, this, &TVantoPeriodManageForm::StartFirstPeriodClick);
  KivConnect(fIncrementLink, &QPushButton::clicked, this, [this] { MoveFiscalPeriod(1); });
  KivConnect(fDecrementLink, &QPushButton::clicked, this, [this] { MoveFiscalPeriod(-1); });
  // The temporary-open screen is reachable only through a security manager; the display is rebuilt
  // either way.
  KivConnect(fTempOpenLink, &QPushButton::clicked, this, [this] {
    if (SecurityManager())
      SecurityManager()->OpenScreen(VantoAccountingScreens::TempOpenPeriod);
    RebuildDisplay();
  });
  // Checking an unsatisfied requirement runs it, and unchecking does nothing. List rows are
  // matched to ClosingRequirements by position, so d.Requirements must come in the same order.
  // After the rebuild, each box shows Satisfied again. A requirement whose Execute left it
  // unsatisfied therefore shows unchecked once more.
  KivConnect(fRequirementList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    const int row = fRequirementList->row(item);
    const QList<TVANTOPeriodClosingRequirement *> &requirements = fModule->ClosingRequirements();
    if (item->checkState() == Qt::Checked && row < requirements.size() && !requirements.at(row)->IsSatisfied(false))
      requirements.at(row)->Execute();
    // The rebuild is queued because RebuildDisplay clears the list and so deletes the item whose
    // itemChanged signal is still being delivered.
    QMetaObject::invokeMethod(this, KivGuarded([this] { RebuildDisplay(); }), Qt::QueuedConnection);
  });

  // Without a module or connection there is no notifier and no initial rebuild, so the labels stay
  // empty.
  if (!fModule || !fModule->Connection())
    return;
  fSettingsNotifier.SetChannel(TVantoConnection::PropertyChannel);
  fSettingsNotifier.SetKivConnection(fModule->Connection());
  fSettingsNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { RebuildDisplay(); };
  RebuildDisplay();
}

void TVantoPeriodManageForm::RebuildDisplay()
{
  // Whether a period may be opened temporarily depends only on a security manager being present.
  const bool mayTempOpen = SecurityManager() != nullptr;
  const TVantoPeriodDisplay d = BuildPeriodDisplay(*fModule, mayTempOpen, fClosedOnce);
  // Kept so that ClosePeriodBtnClick closes the period the user saw, not one re-read at click
  // time.
  fShownOpenPeriod = d.OpenPeriod;
  fTempOpenPeriodLbl->setText(d.TempOpenPeriodText);
  fTempOpenLink->setVisible(d.ShowTempOpenLink);
  fInfoLbl->setText(d.InfoText);
  fInfoLbl->setVisible(d.ShowInfo);
  fStartFirstLink->setVisible(d.ShowStartFirstLink);
  fOpenPeriodLbl->setText(d.OpenPeriodText);
  fFuturePeriodsLbl->setText(d.FuturePeriodsText);
  // Setting check states below would otherwise emit itemChanged, and the handler above could run a
  // requirement's Execute during the rebuild.
  const QSignalBlocker blocker(fRequirementList);
  fRequirementList->clear();
  for (const TVantoPeriodDisplay::Requirement &requirement : d.Requirements) {
    auto *item = new QListWidgetItem(requirement.Caption, fRequirementList);
    // Items can be checked and are enabled but cannot be selected or edited as text.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(requirement.Satisfied ? Qt::Checked : Qt::Unchecked);
  }
  fClosePeriodBtn->setText(d.ClosePeriodCaption);
  fClosePeriodBtn->setEnabled(d.ClosePeriodEnabled);
  fFiscalPeriodLbl->setText(d.FiscalPeriodText);
}

void TVantoPeriodManageForm::ClosePeriodBtnClick()
{
  const int open = fShownOpenPeriod;
  // Only one close per window: after a successful close, later clicks return here even if the
  // button is enabled.
  if (fClosedOnce || !fModule->CanClosePeriod())
    return;
  // Only Yes goes on; No, Cancel and closing the box all return without closing anything.
  if (KivPrompter().Question(this, KivFormat(tr("Are you sure you want to close the period: %s"), {PeriodName(open)}),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
      != QMessageBox::Yes)
    return;
  // On failure the display is brought back in line with the module and the exception goes on to
  // the caller. fClosedOnce stays false, so a retry is possible.
  try {
    fModule->ClosePeriod(open);
  } catch (...) {
    RebuildDisplay();
    throw;
  }
  fClosedOnce = true;
  KivUi().ShowMessage(QString(), KivFormat(tr("The period (%s) has been closed."), {PeriodName(open)}));
  RebuildDisplay();
}

void TVantoPeriodManageForm::StartFirstPeriodClick()
{
  int chosen = 0;
  // The picker starts at today's period with its limit switched on.
  const int today = PeriodOfDate(QDate::currentDate());
  if (!PickPeriod(today, true, chosen))
    return;
  // As in ClosePeriodBtnClick, any answer other than Yes leaves the module untouched.
  if (KivPrompter().Question(this, KivFormat(tr("Are you sure you want to start the first period with: %s"), {PeriodName(chosen)}),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
      != QMessageBox::Yes)
    return;
  fModule->StartFirstPeriod(chosen);
  RebuildDisplay();
}

void TVantoPeriodManageForm::MoveFiscalPeriod(int delta)
{
  // delta is +1 from the Increment link and -1 from the Decrement link.
  fModule->MoveFiscalPeriod(delta);
  RebuildDisplay();
}

// Registered with no module, so the translation build gets an empty window.
KIV_TRANSLATABLE_FORM(TVantoPeriodManageForm, [] { return new TVantoPeriodManageForm(nullptr); })
