#include "KivGCM/KivGCMStringStack.h"

#include "KivVCL/KivError.h"

const QString &TStringStack::TrueText()
{
  static const QString text = QStringLiteral("TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C");
  return text;
}

const QString &TStringStack::FalseText()
{
  static const QString text = QStringLiteral("FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A");
  return text;
}

bool TStringStack::IsBoolean(const QString &text)
{
  return text == TrueText() || text == FalseText();
}

TStringStack::Entry TStringStack::Pop(QString (*emptyMessage)())
{
  if (fEntries.isEmpty())
    throw EKivError(emptyMessage());
  return fEntries.takeLast();
}
