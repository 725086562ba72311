#pragma once

#include <QList>
#include <QString>

// A stack of texts, each with a one-bit mark. The format evaluator keeps its operands and
// its operators on two of these; Booleans are kept as two reserved texts so that one
// stack serves both kinds.
class TStringStack
{
public:
  struct Entry {
    QString text;
    bool mark = false;
  };

  static const QString &TrueText();
  static const QString &FalseText();
  static bool IsBoolean(const QString &text);
  static const QString &BooleanText(bool value) { return value ? TrueText() : FalseText(); }

  TStringStack() { fEntries.reserve(8); }

  void Push(QString text, bool mark) { fEntries.append(Entry{std::move(text), mark}); }
  // Removes and returns the top entry; on an empty stack fails with the text EmptyMessage gives.
  Entry Pop(QString (*emptyMessage)());
  // The top entry's text, or "" when the stack is empty.
  QString Top() const { return fEntries.isEmpty() ? QString() : fEntries.last().text; }
  qsizetype Count() const { return fEntries.size(); }
  bool IsEmpty() const { return fEntries.isEmpty(); }

private:
  QList<Entry> fEntries;
};
