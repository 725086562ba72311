#pragma once

#include "KivGCM/KivGCMFormatToken.h"

#include <QList>

// Splits a format text into tokens. The list always ends with an End token, or with an
// Error token where a malformed token stands (evaluation fails only when it reaches it).
class TGCMFormatTokenizer
{
public:
  static QList<TGCMFormatToken> Tokenize(const QString &text);
};
