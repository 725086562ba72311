#pragma once

#include <QString>

// One token of a format text.
struct TGCMFormatToken {
  enum Kind {
    Open, Close, Plus, Equal, NotEqual, And, Or, // operators
    Colon, Semicolon, LeftBracket, RightBracket, // punctuation
    Literal,                                     // text: the literal's value
    LineBreak,                                   // CR or CRLF; text: "\r\n"
    Identifier,                                  // text: the identifier as written
    End,                                         // end of the format text
    Error                                        // text: the tokenizer's message
  };
  // How an identifier's value is cased: as stored, or as the identifier is written.
  enum Casing { AsStored, Upper, Lower };

  Kind kind = End;
  QString text;
  Casing casing = AsStored;

  bool IsOperator() const { return kind <= Or; }
};
