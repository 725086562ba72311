/*
 * Keeps a registry of form classes sorted by name, filled when KIV_TRANSLATABLE_FORM runs at
 * static initialization, and answers a sorted copy of it or a lookup by name. Registering the same
 * name again replaces the earlier entry.
 */
#include "KivTranslate/Widgets/KivFormClasses.h"

#include <map>

namespace {

std::map<QString, TKivFormClass> &Classes()
{
  // A function-local static exists from its first use, so registrations made by static
  // initializers in other files always find the map.
  static std::map<QString, TKivFormClass> classes;
  return classes;
}

} // namespace

void KivRegisterFormClass(const char *className, std::function<QWidget *()> create)
{
  const QString name = QString::fromLatin1(className);
  Classes()[name] = TKivFormClass{name, std::move(create)};
}

std::vector<TKivFormClass> KivFormClasses()
{
  std::vector<TKivFormClass> classes;
  for (const auto &[name, formClass] : Classes())
    classes.push_back(formClass);
  return classes;
}

const TKivFormClass *KivFindFormClass(const QString &className)
{
  const auto it = Classes().find(className);
  return it == Classes().end() ? nullptr : &it->second;
}
