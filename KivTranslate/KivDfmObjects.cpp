/*
 * Implements property lookup and resetting of form-text objects; the form's Clear also drops its
 * translatable-property and inline-class lists.
 */
#include "KivTranslate/KivDfmObjects.h"

TDfmObject::~TDfmObject() = default;

TDfmProperty *TDfmObject::FindProperty(QStringView name) const
{
  for (const auto &property : Properties)
    if (property->Name.compare(name, Qt::CaseInsensitive) == 0)
      return property.get();
  return nullptr;
}

void TDfmObject::Clear()
{
  Kind.clear();
  Name.clear();
  ClassName.clear();
  Level = 0;
  Path.clear();
  Properties.clear();
  Children.clear();
}

bool TDfmForm::IsInlineClass(const QString &className) const
{
  // When the form text has no inline-class list, no class is inline.
  return InlineClasses && InlineClasses->contains(className, Qt::CaseInsensitive);
}

void TDfmForm::Clear()
{
  TDfmObject::Clear();
  TranslatableProps.reset();
  InlineClasses.reset();
}
