/*
 * Saves and restores window placement in the workstation settings, using one group per key. A
 * sizable window saves and restores its full Qt geometry blob, and a fixed-size one only its
 * position. Both paths throw EKivError for a null form.
 */
#include "KivVCL/Widgets/KivRegistry.h"

#include "KivVCL/KivError.h"
#include "KivVCL/KivWorkstationSettings.h"

#include <QObject>
#include <QWidget>

namespace {

// A form whose minimum and maximum sizes are equal, such as one given setFixedSize, counts as
// fixed-size.
bool IsSizable(const QWidget *form) { return form->minimumSize() != form->maximumSize(); }

void CheckForm(const QWidget *form)
{
  if (!form)
    throw EKivError(QObject::tr("Form not assigned."));
}

} // namespace

void SaveFormPlacement(QWidget *form, const QString &key)
{
  CheckForm(form);
  TKivWorkstationSettings settings;
  settings->beginGroup(key);
  if (IsSizable(form)) {
    settings->setValue(QStringLiteral("WindowPlacement"), form->saveGeometry());
  } else {
    settings->setValue(QStringLiteral("Top"), form->y());
    settings->setValue(QStringLiteral("Left"), form->x());
  }
}

void RestoreFormPlacement(QWidget *form, const QString &key)
{
  CheckForm(form);
  TKivWorkstationSettings settings;
  settings->beginGroup(key);
  const QByteArray placement = settings->value(QStringLiteral("WindowPlacement")).toByteArray();
  // A stored geometry blob is used even if the form has since become fixed-size. The position keys
  // are read only when no blob was saved.
  if (!placement.isEmpty()) {
    form->restoreGeometry(placement);
    return;
  }
  // A missing key defaults to the form's current coordinate, so a key that was never saved leaves
  // the form where it is.
  form->move(settings->value(QStringLiteral("Left"), form->x()).toInt(), settings->value(QStringLiteral("Top"), form->y()).toInt());
}
