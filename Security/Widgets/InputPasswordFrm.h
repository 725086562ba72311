#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The password dialog: a caption and a prompt set by the caller, and a masked edit of at
// most 128 characters.
class TInputPasswordForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  explicit TInputPasswordForm(QWidget *parent = nullptr);

  QLabel *PromptLbl() const { return fPromptLbl; }
  QLineEdit *PasswordEdit() const { return fPasswordEdit; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }

private:
  QLabel *fPromptLbl;
  QLineEdit *fPasswordEdit;
  QPushButton *fOKBtn, *fCancelBtn;
};

// Shows the password dialog with Password as its selected text; on OK Password gets the
// typed text and the answer is true.
bool InputPassword(const QString &caption, const QString &prompt, QString &password);
