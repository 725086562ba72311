/*
 * Builds the progress dialog: a fixed 283 by 22 window with a title bar but no close buttons,
 * holding a single bar with its text hidden, and registers it as a translatable form. The bar
 * starts at 0 of 100; ShowProgress sets the real maximum and the caller then calls StepIt once per
 * item.
 */
#include "KivVCL/Widgets/KivProgMsgFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "KivVCL/Widgets/KivScreenCentre.h"

#include <QProgressBar>
#include <QVBoxLayout>

TKivProgMsgForm::TKivProgMsgForm(QWidget *parent)
  : TKivTranslatableForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
    ProgBar(new QProgressBar(this))
{
  setObjectName(QStringLiteral("KivProgMsgForm"));
  ProgBar->setObjectName(QStringLiteral("ProgBar"));
  ProgBar->setRange(0, 100);
  ProgBar->setValue(0);
  ProgBar->setTextVisible(false);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ProgBar);
  setFixedSize(283, 22);
  CentreOnScreen(*this);
}

void TKivProgMsgForm::StepIt()
{
  // Clamped at the maximum. With maximum 3 and StepSize 2 the bar goes 0, 2, 3 and then stays at
  // 3. The repaint draws the new value at once, even while the caller is busy and events are not
  // being handled.
  ProgBar->setValue(qMin(ProgBar->value() + StepSize, ProgBar->maximum()));
  ProgBar->repaint();
}

KIV_TRANSLATABLE_FORM(TKivProgMsgForm, [] { return new TKivProgMsgForm; })
