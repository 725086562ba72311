#pragma once

#include <QList>
#include <QString>

// A stack of texts and truth values, each entry with a one-bit mark. The format evaluator
// keeps its operands and its operators on two of these. Whether an entry is a truth value
// is a flag of the entry, so no text, whatever it holds, can pass for one.
class TStringStack
{
public:
  struct Entry {
    QString text;           // a text's value; empty for a truth value
    bool mark = false;
    bool isBoolean = false;
    bool truth = false;     // a truth value's value

    static Entry Text(QString text, bool mark)
    {
      Entry entry;
      entry.text = std::move(text);
      entry.mark = mark;
      return entry;
    }
    static Entry Boolean(bool value)
    {
      Entry entry;
      entry.isBoolean = true;
      entry.truth = value;
      return entry;
    }
  };

  TStringStack() { fEntries.reserve(8); }

  void Push(QString text, bool mark) { Push(Entry::Text(std::move(text), mark)); }
  void Push(Entry entry) { fEntries.append(std::move(entry)); }
  // Removes and returns the top entry; on an empty stack fails with the text EmptyMessage gives.
  Entry Pop(QString (*emptyMessage)());
  // The top entry's text, or "" when the stack is empty.
  QString Top() const { return fEntries.isEmpty() ? QString() : fEntries.last().text; }
  qsizetype Count() const { return fEntries.size(); }
  bool IsEmpty() const { return fEntries.isEmpty(); }

private:
  QList<Entry> fEntries;
};
