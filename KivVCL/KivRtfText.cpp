#include "KivVCL/KivRtfText.h"

#include <QList>

bool IsRtfText(const QString &text)
{
  return text.startsWith(QLatin1String("{\\rtf"), Qt::CaseInsensitive) && text.endsWith(QLatin1Char('}'));
}

namespace {

bool IsSkippedDestination(const QString &word)
{
  static const QStringList skipped = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "listtable", "listoverridetable", "generator"};
  return skipped.contains(word);
}

} // namespace

QString RtfToPlainText(const QString &rtf)
{
  QString plain;
  // The bottom entry stands for the text outside any group and is never popped, so a stray "}"
  // cannot empty the stack.
  QList<bool> skipStack{false};
  int skipFallback = 0;  // characters after \uN that stand in for it
  int pos = 0;
  const int size = int(rtf.size());
  while (pos < size) {
    const QChar c = rtf.at(pos);
    const bool skipping = skipStack.last();
    if (c == u'{') {
      skipStack << skipping;
      ++pos;
    } else if (c == u'}') {
      if (skipStack.size() > 1)
        skipStack.removeLast();
      ++pos;
    } else if (c == u'\\' && pos + 1 < size) {
      const QChar next = rtf.at(pos + 1);
      if (next == u'\\' || next == u'{' || next == u'}') {
        if (!skipping && skipFallback == 0)
          plain += next;
        skipFallback = std::max(0, skipFallback - 1);
        pos += 2;
      } else if (next == u'*') {
        // "\*" marks the current group as a destination whose content is ignored, down to its
        // closing brace.
        skipStack.last() = true;
        pos += 2;
      } else if (next == u'\'') {
        // \'hh takes exactly two hex digits, and the byte value becomes the character code
        // directly.
        const QChar ch(rtf.mid(pos + 2, 2).toUShort(nullptr, 16));
        if (!skipping && skipFallback == 0)
          plain += ch;
        skipFallback = std::max(0, skipFallback - 1);
        pos += 4;
      } else if (next.isLetter()) {
        int end = pos + 1;
        while (end < size && rtf.at(end).isLetter())
          ++end;
        const QString word = rtf.mid(pos + 1, end - pos - 1);
        int numberEnd = end;
        if (numberEnd < size && rtf.at(numberEnd) == u'-')
          ++numberEnd;
        while (numberEnd < size && rtf.at(numberEnd).isDigit())
          ++numberEnd;
        const QString number = rtf.mid(end, numberEnd - end);
        // A single space after a control word only delimits it and is not text.
        pos = numberEnd < size && rtf.at(numberEnd) == u' ' ? numberEnd + 1 : numberEnd;
        // A destination word marks its group even when the group is already skipped; other words
        // in a skipped group are simply passed over.
        if (IsSkippedDestination(word))
          skipStack.last() = true;
        else if (skipping)
          continue;
        else if (word == QLatin1String("par") || word == QLatin1String("line"))
          plain += QLatin1Char('\n');
        else if (word == QLatin1String("tab"))
          plain += QLatin1Char('\t');
        else if (word == QLatin1String("u")) {
          plain += QChar(ushort(number.toShort()));
          skipFallback = 1;
        }
      } else {
        // Other control symbols, such as "\~" or "\-", are dropped together with their backslash.
        pos += 2;
      }
    } else {
      // Raw line breaks in RTF source are layout only; paragraphs come from \par.
      if (c != u'\r' && c != u'\n' && !skipping) {
        if (skipFallback > 0)
          --skipFallback;
        else
          plain += c;
      }
      ++pos;
    }
  }
  // Removes the breaks that a closing \par leaves at the end.
  while (plain.endsWith(QLatin1Char('\n')))
    plain.chop(1);
  return plain;
}
