/*
 * Builds a small fixed-size password dialog, and InputPassword shows it with the caller's caption,
 * prompt and starting text, copying the typed text back only on OK.
 */
#include "Security/Widgets/InputPasswordFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"
#include "KivVCL/Widgets/KivScreenCentre.h"
#include "Security/VantoLoginPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TInputPasswordForm::TInputPasswordForm(QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), fPromptLbl(new QLabel), fPasswordEdit(new QLineEdit),
      fOKBtn(new QPushButton(tr("OK"))), fCancelBtn(new QPushButton(tr("Cancel")))
{
  setObjectName(QStringLiteral("InputPasswordForm"));
  fPromptLbl->setObjectName(QStringLiteral("PromptLbl"));
  fPasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Only the buttons are listed for translation, since the caption and prompt are set by each
  // caller.
  KivTranslatableProps = {QStringLiteral("OKBtn.Caption"), QStringLiteral("CancelBtn.Caption")};
  fPasswordEdit->setEchoMode(QLineEdit::Password);
  fPasswordEdit->setMaxLength(MaxPasswordLength);
  fOKBtn->setDefault(true);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fPromptLbl);
  layout->addWidget(fPasswordEdit);
  layout->addLayout(KivButtonRow({fOKBtn, fCancelBtn}));
  KivConnect(fOKBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

bool InputPassword(const QString &caption, const QString &prompt, QString &password)
{
  TInputPasswordForm form;
  form.setWindowTitle(caption);
  form.PromptLbl()->setText(prompt);
  // The starting text is selected so typing replaces it; an empty Password gives an empty edit.
  form.PasswordEdit()->setText(password);
  form.PasswordEdit()->selectAll();
  form.PasswordEdit()->setFocus();
  CentreOnScreen(form);
  if (form.ShowModal() != mrOk)
    return false;
  // On cancel Password keeps the value it had before.
  password = form.PasswordEdit()->text();
  return true;
}

// The lambda builds the form with no prompt and an empty edit.
KIV_TRANSLATABLE_FORM(TInputPasswordForm, [] { return new TInputPasswordForm; })
