#pragma once

#include <QList>
#include <QString>

// Derived texts the user typed over: kept, and patched when the parts they were made of change.
namespace KivGCMCustomText {

// A part of the contact (FamilyName, City, ...) as it was when editing began and as it is now.
struct TPartChange {
  QString oldValue;
  QString newValue;
};

// Text with each changed part replaced, in the order given: a part is replaced when its old
// value is not empty, differs from the new one, occurs exactly once in the text and stands
// there as a whole word (bounded by the ends of the text or by characters that are neither
// letters nor digits).
QString Patch(QString text, const QList<TPartChange> &parts);

struct TDerivedText {
  QString value;
  bool isCustom = false;
};

// The value a derived text takes on save, from its stored value, its value when editing
// began, its IsCustom flag and the newly computed value. Both the computed and the kept
// value are cut to Width before they are compared, so that the flag is stable and the value
// fits its column.
TDerivedText Derive(const QString &stored, const QString &old, bool isCustom, const QString &computed,
                    const QList<TPartChange> &parts, int width);

} // namespace KivGCMCustomText
