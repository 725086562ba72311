/*
 * Builds server array literals as text. Integers are written bare between braces and commas, e.g.
 * 1, 2, 3 gives {1,2,3}. Texts are each put in double quotes, with quotes and backslashes escaped
 * by a backslash. An empty list gives {}.
 */
#include "KivVCL/PgArrays.h"

QByteArray PgIntArray(const QList<int> &values)
{
  QByteArray text;
  text.reserve(values.size() * 8 + 2);
  text += '{';
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0)
      text += ',';
    text += QByteArray::number(values[i]);
  }
  text += '}';
  return text;
}

QByteArray PgTextArray(const QStringList &values)
{
  QByteArray text;
  text.reserve(values.size() * 16 + 2);
  text += '{';
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0)
      text += ',';
    text += '"';
    for (char c : values[i].toUtf8()) {
      if (c == '"' || c == '\\')
        text += '\\';
      text += c;
    }
    text += '"';
  }
  text += '}';
  return text;
}
