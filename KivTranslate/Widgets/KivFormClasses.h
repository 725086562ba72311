#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The translatable form and frame classes of the program, each with a way to make an
// instance for the build step that renders their form texts. A form's source file registers
// its class with KIV_TRANSLATABLE_FORM.
struct TKivFormClass
{
  QString ClassName;
  std::function<QWidget *()> Create;
};

void KivRegisterFormClass(const char *className, std::function<QWidget *()> create);
// The registered classes in the order of their names.
std::vector<TKivFormClass> KivFormClasses();
// The registered class named ClassName, or nullptr.
const TKivFormClass *KivFindFormClass(const QString &className);

#define KIV_TRANSLATABLE_FORM(Class, ...)                                                                                        \
  namespace {                                                                                                                    \
  [[maybe_unused]] const bool Class##Registered = (KivRegisterFormClass(#Class, __VA_ARGS__), true);                           \
  }
