#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets the locale variables for a test and restores them afterwards.
class LocaleEnvironment
{
public:
  LocaleEnvironment() : fAll(qgetenv("LC_ALL")), fMessages(qgetenv("LC_MESSAGES")), fLang(qgetenv("LANG")) {}
  ~LocaleEnvironment() { Set(fAll, fMessages, fLang); }
  LocaleEnvironment(const LocaleEnvironment &) = delete;
  LocaleEnvironment &operator=(const LocaleEnvironment &) = delete;

  // An empty value removes the variable.
  static void Set(const QByteArray &all, const QByteArray &messages, const QByteArray &lang)
  {
    SetOne("LC_ALL", all);
    SetOne("LC_MESSAGES", messages);
    SetOne("LANG", lang);
  }

private:
  static void SetOne(const char *name, const QByteArray &value)
  {
    if (value.isEmpty())
      qunsetenv(name);
    else
      qputenv(name, value);
  }

  QByteArray fAll, fMessages, fLang;
};
