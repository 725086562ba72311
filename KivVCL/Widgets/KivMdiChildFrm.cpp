/*
 * Builds an MDI child with a control bar holding a tool bar at the top, a client layout that takes
 * the stretch, and a status bar at the bottom. It hands these bars to the base form, which docks
 * them into the frame's bars while the child is active and maximised.
 */
#include "KivVCL/Widgets/KivMdiChildFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "KivVCL/Widgets/KivStatusBar.h"

#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

TKivMdiChildForm::TKivMdiChildForm(QWidget *parent)
    : TKivFormLX(parent), fChildControlBar(new QWidget(this)), fChildToolBar(new QToolBar(fChildControlBar)),
      fChildStatusBar(new TKivStatusBar(this)), fClientLayout(new QVBoxLayout)
{
  setObjectName(QStringLiteral("KivMdiChildForm"));
  resize(317, 240);
  fChildControlBar->setObjectName(QStringLiteral("ChildControlBar"));
  fChildToolBar->setObjectName(QStringLiteral("ChildToolBar"));
  fChildToolBar->setWindowTitle(QStringLiteral("ChildToolBar"));
  fChildStatusBar->setObjectName(QStringLiteral("ChildStatusBar"));

  auto *barLayout = new QHBoxLayout(fChildControlBar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->addWidget(fChildToolBar);
  barLayout->addStretch(1);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(fChildControlBar);
  layout->addLayout(fClientLayout, 1);
  layout->addWidget(fChildStatusBar);

  // The bars are set while the style is still normal, so RedockIfActive does nothing. SetFormStyle
  // then adds the form to the frame's MDI area.
  SetMDIControlBar(fChildControlBar);
  SetMDIToolBar(fChildToolBar);
  SetMDIStatusBar(fChildStatusBar);
  SetFormStyle(fsMDIChild);
}

KIV_TRANSLATABLE_FORM(TKivMdiChildForm, [] { return new TKivMdiChildForm; })
