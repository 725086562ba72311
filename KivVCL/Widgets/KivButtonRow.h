#pragma once

#include <QHBoxLayout>
#include <QWidget>
#include <initializer_list>

// The row of a dialog's buttons, aligned to the right in the given order.
inline QHBoxLayout *KivButtonRow(std::initializer_list<QWidget *> buttons)
{
  auto *row = new QHBoxLayout;
  row->addStretch(1);
  for (QWidget *button : buttons)
    row->addWidget(button);
  return row;
}
