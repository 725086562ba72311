/*
 * Keeps the panels as fixed-width sunken labels in a horizontal layout. A separate list maps each
 * panel position to its label. Every accessor goes through the range-checked Panel lookup, which
 * throws for a bad index.
 */
#include "KivVCL/Widgets/KivStatusBar.h"

#include "KivVCL/KivError.h"

#include <QHBoxLayout>
#include <QLabel>

TKivStatusBar::TKivStatusBar(QWidget *parent) : QWidget(parent), fLayout(new QHBoxLayout(this))
{
  fLayout->setContentsMargins(2, 1, 2, 1);
  fLayout->setSpacing(2);
  // The stretch stays after all panels, because InsertPanel uses positions 0 to count, and this
  // keeps the panels packed to the left.
  fLayout->addStretch(1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QLabel *TKivStatusBar::Panel(int index) const
{
  Check(index >= 0 && index < fPanels.size(), QStringLiteral("Internal Error: Status panel %1 out of range.").arg(index));
  return fPanels.at(index);
}

void TKivStatusBar::InsertPanel(int index, int width, const QString &text)
{
  Check(index >= 0 && index <= fPanels.size(), QStringLiteral("Internal Error: Status panel %1 out of range.").arg(index));
  auto *panel = new QLabel(text, this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setFixedWidth(width);
  fPanels.insert(index, panel);
  // Because the stretch stays last, a panel's list index equals its layout index, so the same
  // index works for both.
  fLayout->insertWidget(index, panel);
}

void TKivStatusBar::DeletePanel(int index)
{
  QLabel *panel = Panel(index);
  fPanels.removeAt(index);
  // Deleting the label also takes it out of the layout, so the list and the layout stay in step.
  delete panel;
}

QString TKivStatusBar::PanelText(int index) const { return Panel(index)->text(); }

void TKivStatusBar::SetPanelText(int index, const QString &text) { Panel(index)->setText(text); }

// The width is read back as the maximum width, which setFixedWidth set equal to the width given.
int TKivStatusBar::PanelWidth(int index) const { return Panel(index)->maximumWidth(); }

void TKivStatusBar::SetPanelWidth(int index, int width) { Panel(index)->setFixedWidth(width); }
