/*
 * Builds two child windows that edit one database table each in a grid through a TVantoGridEditing
 * helper: currencies and payment types. The currency window also binds three edit fields to the
 * current currency row. Below them a label compares that row's exchange rate with the base
 * currency, rebuilt by UpdateExchangeRateLine whenever the row changes or scrolls, its rate field
 * changes, or a setting arrives on the connection's property channel. Both windows save pending
 * edits when asked to close. Both are registered as translatable forms built without a connection,
 * so they lay out their widgets but open no table.
 */
#include "Accounting/Widgets/VantoManageCurrencyFrm.h"

#include "Accounting/VantoExchangeRateLine.h"
#include "Data/VantoConnection.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/Widgets/KivDBEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString CurrencyConverterAddress = QStringLiteral(
    "https://www.ecb.europa.eu/stats/policy_and_exchange_rates/euro_reference_exchange_rates/html/index.en.html");
} // namespace

TVantoManageCurrencyForm::TVantoManageCurrencyForm(TVantoConnection *connection)
    : fEditing(this, ChildToolBar()), fCodeEdit(new TKivDBEdit), fDescriptionEdit(new TKivDBEdit), fExchangeRateEdit(new TKivDBEdit),
      fExchangeRateLbl(new QLabel)
{
  setObjectName(QStringLiteral("VantoManageCurrencyForm"));
  setWindowTitle(tr("Manage Currencies"));
  resize(659, 392);
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("SaveAction.Caption"), QStringLiteral("SaveAction.Hint"),
                          QStringLiteral("CancelAction.Caption"), QStringLiteral("PasteAction.Caption")};
  fExchangeRateLbl->setObjectName(QStringLiteral("ExchangeRateLbl"));
  // AddGrid returns the QTableView shown for fCurrencies; the grid exists before the table is
  // opened further down.
  fGrid = fEditing.AddGrid(QStringLiteral("Grid"), fCurrencies);
  // A public page of current exchange rates, opened in the browser.
  auto *converterLink = new QLabel(
      QStringLiteral("<a href=\"%1\">%2</a>").arg(CurrencyConverterAddress, tr("Currency Converter").toHtmlEscaped()));
  converterLink->setObjectName(QStringLiteral("CurrencyConverterLink"));
  // The label opens the link in the system browser by itself, so no linkActivated handler is
  // needed.
  converterLink->setOpenExternalLinks(true);
  converterLink->setTextInteractionFlags(Qt::TextBrowserInteraction);
  auto *currentRow = new QFormLayout;
  currentRow->addRow(converterLink);
  // Each entry gives one edit its object name and a labelled form row; the name is a plain C
  // string, hence the QLatin1String conversion.
  for (auto [edit, name, label] : {std::tuple{fCodeEdit, "CodeEdit", tr("Code")},
                                   {fDescriptionEdit, "DescriptionEdit", tr("Description")},
                                   {fExchangeRateEdit, "ExchangeRateEdit", tr("Exchange Rate")}}) {
    edit->setObjectName(QLatin1String(name));
    currentRow->addRow(label, edit);
  }
  ClientLayout()->addLayout(currentRow);
  ClientLayout()->addWidget(fExchangeRateLbl);
  // Stretch factor 1 gives the grid all spare height, while the form rows and the rate label keep
  // their natural size.
  ClientLayout()->addWidget(fGrid, 1);
  // Without a connection the window stops here: no table is opened, no edit is bound and the rate
  // label stays empty.
  if (!connection)
    return;
  fCurrencies.SetConnection(connection);
  fEditing.OpenTable(fCurrencies, QStringLiteral("SELECT * FROM Currency ORDER BY Code"));
  fCodeEdit->Bind(&fCurrencies, QStringLiteral("Code"));
  fDescriptionEdit->Bind(&fCurrencies, QStringLiteral("Description"));
  // The edit is bound to the LocalExchangeRate column, the same value UpdateExchangeRateLine reads
  // through GetLocalExchangeRate.
  fExchangeRateEdit->Bind(&fCurrencies, QStringLiteral("LocalExchangeRate"));
  fLink.OnDataChange = [this](TKivTableLink &) { UpdateExchangeRateLine(); };
  // Rebuilding on scroll as well as on data change keeps the line on the row that is current now.
  fLink.OnScroll = fLink.OnDataChange;
  fLink.SetKivTable(&fCurrencies);
  // A change of the rate field itself also rebuilds the line, not only a move or a data change on
  // the table.
  fCurrencies.FieldByName(QStringLiteral("LocalExchangeRate")).OnChange = [this](TKivField &) { UpdateExchangeRateLine(); };
  // The base currency is read from the connection's properties, so any change on this channel
  // rebuilds the line.
  fSettingsNotifier.SetChannel(TVantoConnection::PropertyChannel);
  fSettingsNotifier.SetKivConnection(connection);
  fSettingsNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { UpdateExchangeRateLine(); };
  UpdateExchangeRateLine();
}

void TVantoManageCurrencyForm::UpdateExchangeRateLine()
{
  // With a closed or empty table there is no current row to read, so the label is cleared instead.
  const bool hasRows = fCurrencies.Active() && !fCurrencies.IsEmpty();
  fExchangeRateLbl->setText(hasRows ? ExchangeRateLine(true, fCurrencies.VantoConnection()->GetStrProp(vpBaseCurrency),
                                                       fCurrencies.GetCode(), fCurrencies.GetLocalExchangeRate())
                                    : QString());
}

bool TVantoManageCurrencyForm::CloseQuery()
{
  // Pending grid edits are saved first; the window never refuses to close through its return
  // value.
  fEditing.SaveChanges();
  return true;
}

// Same grid editing as the currency window, on PaymentType, with no edit fields and no rate line.
TVantoManagePaymentTypeForm::TVantoManagePaymentTypeForm(TVantoConnection *connection) : fEditing(this, ChildToolBar())
{
  setObjectName(QStringLiteral("VantoManagePaymentTypeForm"));
  setWindowTitle(tr("Manage Payment Types"));
  resize(659, 392);
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("SaveAction.Caption"), QStringLiteral("SaveAction.Hint"),
                          QStringLiteral("CancelAction.Caption"), QStringLiteral("PasteAction.Caption")};
  fGrid = fEditing.AddGrid(QStringLiteral("Grid"), fPaymentTypes);
  ClientLayout()->addWidget(fGrid, 1);
  if (!connection)
    return;
  fPaymentTypes.SetConnection(connection);
  fEditing.OpenTable(fPaymentTypes, QStringLiteral("SELECT * FROM PaymentType ORDER BY Code"));
}

bool TVantoManagePaymentTypeForm::CloseQuery()
{
  fEditing.SaveChanges();
  return true;
}

// The registered factories pass no connection, so the forms built here only lay out their widgets.
KIV_TRANSLATABLE_FORM(TVantoManageCurrencyForm, [] { return new TVantoManageCurrencyForm(nullptr); })
KIV_TRANSLATABLE_FORM(TVantoManagePaymentTypeForm, [] { return new TVantoManagePaymentTypeForm(nullptr); })
