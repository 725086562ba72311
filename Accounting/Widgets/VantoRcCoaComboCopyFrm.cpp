/*
 * Builds and runs a modal dialog that copies the valid combinations of one RC or COA code onto
 * another code of the same kind. The constructor opens one code table of the requested kind. It
 * fills the disabled From combo with the source selected, filters the same table to fill the To
 * combo with every other code, then lifts the filter. UpdateOK enables OK only while there is a
 * connection, the table is active and To names a code. OKBtnClick resolves the target code, hands
 * the copy to VantoRcCoaEdits and closes with mrOk; CopyValidCombinationsDialog reports whether
 * the form ended that way.
 */
#include "Accounting/Widgets/VantoRcCoaComboCopyFrm.h"

#include "Accounting/VantoTable_RcCoa.h"
#include "Accounting/Widgets/VantoCodeCombo.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/CoolComboBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The Rc kind gets the RC table; any other kind falls through to the COA table.
std::unique_ptr<TVantoListCodeTable> CodeTableOfKind(TRcCoaKind kind)
{
  if (kind == TRcCoaKind::Rc)
    return std::make_unique<TVantoRcTable>();
  return std::make_unique<TVantoCoaTable>();
}

} // namespace

TVantoRcCoaComboCopyForm::TVantoRcCoaComboCopyForm(TVantoConnection *connection, TRcCoaKind kind, const QString &source)
    : fConnection(connection), fKind(kind), fSource(source), fCodes(CodeTableOfKind(kind)), fMainLbl(new QLabel),
      fFromBox(new TCoolComboBox), fToBox(new TCoolComboBox), fRemoveExtraBox(new QCheckBox), fOKBtn(new QPushButton(tr("OK"))),
      fCancelBtn(new QPushButton(tr("Cancel")))
{
  setObjectName(QStringLiteral("VantoRcCoaComboCopyForm"));
  setWindowTitle(tr("Copy Valid Combinations"));
  fMainLbl->setObjectName(QStringLiteral("MainLbl"));
  fFromBox->setObjectName(QStringLiteral("FromBox"));
  fToBox->setObjectName(QStringLiteral("ToBox"));
  fRemoveExtraBox->setObjectName(QStringLiteral("RemoveExtraCombinationsBox"));
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // The dotted entries use the same strings as the object names set on the buttons above.
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("OKBtn.Caption"), QStringLiteral("CancelBtn.Caption")};

  const QString kindName = VantoRcCoaEdits::KindName(kind);
  fMainLbl->setText(KivFormat(tr("Copy Valid Combinations to another %s"), {kindName}));
  fRemoveExtraBox->setText(KivFormat(tr("Remove combinations not associated with original %s"), {kindName}));
  // The source is fixed by the caller, so From only displays it.
  fFromBox->setEnabled(false);
  fOKBtn->setDefault(true);
  auto *boxes = new QFormLayout;
  boxes->addRow(tr("From:"), fFromBox);
  boxes->addRow(tr("To:"), fToBox);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(fOKBtn);
  buttons->addWidget(fCancelBtn);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fMainLbl);
  layout->addLayout(boxes);
  layout->addWidget(fRemoveExtraBox);
  layout->addLayout(buttons);
  KivConnect(fToBox, &QComboBox::currentTextChanged, this, &TVantoRcCoaComboCopyForm::UpdateOK);
  KivConnect(fOKBtn, &QPushButton::clicked, this, &TVantoRcCoaComboCopyForm::OKBtnClick);
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

  // With a null connection, as the factory at the end builds it, nothing is opened, both combos
  // stay empty and UpdateOK leaves OK disabled.
  if (connection) {
    fCodes->SetConnection(connection);
    fCodes->Open();
    FillCodeComboSelectCode(*fFromBox, *fCodes, source);
    // The target list holds every code but the source's.
    fCodes->SetOnFilterRecord([this](TKivDataSet &) { return fCodes->GetCode().compare(fSource, Qt::CaseInsensitive) != 0; });
    fCodes->SetFiltered(true);
    FillCodeComboSelectCode(*fToBox, *fCodes, QString());
    // The filter is turned off once the To list is built, so the table is left unfiltered for
    // UpdateOK and OKBtnClick.
    fCodes->SetFiltered(false);
  }
  UpdateOK();
}

TVantoRcCoaComboCopyForm::~TVantoRcCoaComboCopyForm() = default;

// A To ID of 0 counts as no code chosen.
void TVantoRcCoaComboCopyForm::UpdateOK() { fOKBtn->setEnabled(fConnection && fCodes->Active() && CodeComboID(*fToBox, *fCodes) != 0); }

void TVantoRcCoaComboCopyForm::OKBtnClick()
{
  // OKBtnClick is public, so this guard keeps a direct call from copying without a connection or a
  // chosen target.
  if (!fOKBtn->isEnabled())
    return;
  const QString target = fCodes->CodeOfID(CodeComboID(*fToBox, *fCodes));
  // If the copy throws, SetModalResult is not reached and the dialog stays open.
  VantoRcCoaEdits::CopyValidCombinations(*fConnection, fKind, fSource, target, fRemoveExtraBox->isChecked());
  SetModalResult(mrOk);
}

bool CopyValidCombinationsDialog(TVantoConnection &connection, TRcCoaKind kind, const QString &source)
{
  TVantoRcCoaComboCopyForm form(&connection, kind, source);
  return form.ShowModal() == mrOk;
}

// The factory passes no connection, so the form is built with empty lists.
KIV_TRANSLATABLE_FORM(TVantoRcCoaComboCopyForm, [] { return new TVantoRcCoaComboCopyForm(nullptr, TRcCoaKind::Rc, QString()); })
