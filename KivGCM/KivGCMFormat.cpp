/*
 * Evaluates a tokenized format. Evaluate and Explain walk the token list section by section
 * through ReadSection, which checks the "[ Name ]" header and calls EvaluateExpression for the
 * condition (up to ":") and the result (up to ";"). EvaluateExpression works on two TStringStacks,
 * with operators stored as one-character codes. Each new operator first reduces the one below it,
 * so at most one operator is pending above each "(" and all operators apply left to right. A value
 * is either text or a truth value, and errors, including the tokenizer's Error token, are thrown
 * as EKivError only when evaluation reaches them.
 */
#include "KivGCM/KivGCMFormat.h"

#include "KivGCM/KivGCMFormatErrors.h"
#include "KivGCM/KivGCMFormatTokenizer.h"
#include "KivGCM/KivGCMStringStack.h"
#include "KivGCM/KivGCMText.h"
#include "KivVCL/KivError.h"

using namespace KivGCMFormatErrors;

// Holds references to the caller's arguments, so a Context must not outlive the Evaluate or
// Explain call that built it.
struct TGCMFormat::Context {
  const TGCMFormatVariables &variables;
  const QString &andWord;
};

namespace {


// Operator stack entries are one character each: ( ) + = < (for <>) & (and) | (or).
QString OperatorCode(TGCMFormatToken::Kind kind)
{
  switch (kind) {
  case TGCMFormatToken::Open: return QStringLiteral("(");
  case TGCMFormatToken::Close: return QStringLiteral(")");
  case TGCMFormatToken::Plus: return QStringLiteral("+");
  case TGCMFormatToken::Equal: return QStringLiteral("=");
  case TGCMFormatToken::NotEqual: return QStringLiteral("<");
  case TGCMFormatToken::And: return QStringLiteral("&");
  default: return QStringLiteral("|");
  }
}

bool SameValue(const TStringStack::Entry &left, const TStringStack::Entry &right)
{
  // Truth values compare by truth, texts by exact content; Apply has already made sure both sides
  // share a type.
  return left.isBoolean ? left.truth == right.truth : left.text == right.text;
}

TStringStack::Entry Apply(QChar op, TStringStack::Entry &left, const TStringStack::Entry &right, const QString &andWord)
{
  // This type check comes first, so an operator given mixed operands always fails with
  // MismatchedTypes.
  if (left.isBoolean != right.isBoolean)
    throw EKivError(MismatchedTypes());
  const auto text = [](QString value) { return TStringStack::Entry::Text(std::move(value), false); };
  switch (op.unicode()) {
  case '+': {
    if (left.isBoolean)
      throw EKivError(ExpectedWideString());
    // A field on the right takes away the separators left dangling by empty parts.
    left.text += right.text;
    if (right.mark)
      KivGCMText::TrimSpacesInPlace(left.text);
    return text(std::move(left.text));
  }
  case '=':
    return TStringStack::Entry::Boolean(SameValue(left, right));
  case '<':
    return TStringStack::Entry::Boolean(!SameValue(left, right));
  // For text, "and" joins with the and-word and skips an empty side: "Ann" & "Bob" with "and"
  // gives "Ann and Bob", while "Ann" & "" gives "Ann".
  case '&':
    if (left.isBoolean)
      return TStringStack::Entry::Boolean(left.truth && right.truth);
    if (left.text.isEmpty())
      return text(right.text);
    if (right.text.isEmpty())
      return text(std::move(left.text));
    return text(left.text + QLatin1Char(' ') + andWord + QLatin1Char(' ') + right.text);
  // Only "|" reaches this branch, so "or" accepts truth values only.
  default:
    if (!left.isBoolean)
      throw EKivError(ExpectedTrueFalse());
    return TStringStack::Entry::Boolean(left.truth || right.truth);
  }
}

// One reduction: applies the operator on top, or removes a ")" with its "(".
void Reduce(TStringStack &operands, TStringStack &operators, const QString &andWord)
{
  // When the stack is empty or "(" is on top, there is nothing to apply yet.
  if (operators.IsEmpty())
    return;
  const QChar top = operators.Top().at(0);
  if (top == QLatin1Char('('))
    return;
  operators.Pop(NoLeftParenthesis);
  // A ")" that was just pushed is removed together with the "(" under it; anything else under it
  // means the parentheses are unbalanced.
  if (top == QLatin1Char(')')) {
    if (operators.IsEmpty() || operators.Top().at(0) != QLatin1Char('('))
      throw EKivError(NoLeftParenthesis());
    operators.Pop(NoLeftParenthesis);
    return;
  }
  // The right operand is popped first because it was pushed last.
  const TStringStack::Entry right = operands.Pop(ExpressionNotComplete);
  TStringStack::Entry left = operands.Pop(ExpressionNotComplete);
  TStringStack::Entry result = Apply(top, left, right, andWord);
  // The result is marked like a field value, so when it is the right side of a later "+", that "+"
  // also trims.
  result.mark = true;
  operands.Push(std::move(result));
}

QString CasedValue(const QString &value, TGCMFormatToken::Casing casing)
{
  switch (casing) {
  case TGCMFormatToken::Upper: return value.toUpper();
  case TGCMFormatToken::Lower: return value.toLower();
  default: return value;
  }
}

} // namespace

// Empty lines are kept only when the text contains "CRLF + CRLF" spelled exactly so; other spacing
// or letter case does not count.
TGCMFormat::TGCMFormat(const QString &text)
    : fTokens(TGCMFormatTokenizer::Tokenize(text)), fKeepsEmptyLines(text.contains(QLatin1String("CRLF + CRLF")))
{
}

// Pos ends past the terminator, but it stays on End so that AtEnd sees it afterwards. An operator
// left dangling, an unclosed "(" or a count of operands other than one fails as not complete.
TStringStack::Entry TGCMFormat::EvaluateExpression(qsizetype &pos, TGCMFormatToken::Kind terminator, const Context &context) const
{
  TStringStack operands, operators;
  for (;;) {
    const TGCMFormatToken &token = fTokens.at(pos);
    // End also closes an expression without being consumed, so the last section may leave out its
    // ";".
    if (token.kind == terminator || token.kind == TGCMFormatToken::End) {
      if (token.kind != TGCMFormatToken::End)
        ++pos;
      Reduce(operands, operators, context.andWord);
      if (operands.Count() != 1 || !operators.IsEmpty())
        throw EKivError(ExpressionNotComplete());
      return operands.Pop(ExpressionNotComplete);
    }
    ++pos;
    switch (token.kind) {
    case TGCMFormatToken::Open:
      // Literals and line breaks push unmarked operands, fields push marked ones, and operators
      // are pushed marked as well, though that mark is never read for them.
      operators.Push(OperatorCode(token.kind), true);
      break;
    case TGCMFormatToken::Close:
      Reduce(operands, operators, context.andWord);
      operators.Push(OperatorCode(token.kind), true);
      Reduce(operands, operators, context.andWord);
      break;
    case TGCMFormatToken::Plus:
    case TGCMFormatToken::Equal:
    case TGCMFormatToken::NotEqual:
    case TGCMFormatToken::And:
    case TGCMFormatToken::Or:
      Reduce(operands, operators, context.andWord);
      operators.Push(OperatorCode(token.kind), true);
      break;
    case TGCMFormatToken::Literal:
    case TGCMFormatToken::LineBreak:
      operands.Push(token.text, false);
      break;
    case TGCMFormatToken::Identifier: {
      // Variables are looked up ignoring case. With City=Paris, CITY gives "PARIS", city gives
      // "paris" and City gives "Paris".
      const QString *value = context.variables.Find(token.text);
      if (!value)
        throw EKivError(UnexpectedIdentifier(token.text));
      operands.Push(CasedValue(*value, token.casing), true);
      break;
    }
    case TGCMFormatToken::Error:
      throw EKivError(token.text);
    // Punctuation that is not this expression's terminator, such as a ";" inside a condition, is
    // refused here.
    default:
      throw EKivError(UnexpectedToken(token.text));
    }
  }
}

QString TGCMFormat::PostProcess(const TStringStack::Entry &value) const
{
  if (value.isBoolean)
    throw EKivError(ExpectedWideString());
  QString result = KivGCMText::Trim(value.text);
  // Replace does not rescan what it wrote, so three breaks in a row become one LineBreak followed
  // by the leftover "\r\n".
  if (!fKeepsEmptyLines)
    result.replace(QLatin1String("\r\n\r\n"), KivGCMText::LineBreak);
  return result;
}

TGCMFormat::Section TGCMFormat::ReadSection(qsizetype &pos, const Context &context) const
{
  // An Error token found in a header reports the tokenizer's own message instead of a missing
  // header.
  const auto expect = [&](TGCMFormatToken::Kind kind) -> const TGCMFormatToken & {
    const TGCMFormatToken &token = fTokens.at(pos);
    if (token.kind == TGCMFormatToken::Error)
      throw EKivError(token.text);
    if (token.kind != kind)
      throw EKivError(SectionHeaderExpected());
    ++pos;
    return token;
  };
  Section section;
  expect(TGCMFormatToken::LeftBracket);
  section.name = expect(TGCMFormatToken::Identifier).text;
  expect(TGCMFormatToken::RightBracket);
  // DEFAULT in any letter case reads no condition and keeps condition true, so Evaluate stops at
  // it.
  section.isDefault = section.name.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0;
  if (!section.isDefault) {
    const TStringStack::Entry condition = EvaluateExpression(pos, TGCMFormatToken::Colon, context);
    if (!condition.isBoolean)
      throw EKivError(ExpectedTrueFalse());
    section.condition = condition.truth;
  }
  section.result = PostProcess(EvaluateExpression(pos, TGCMFormatToken::Semicolon, context));
  return section;
}

// Returns at the first section whose condition holds, without reading any further. With none
// holding, the last result is returned, and an empty format gives an empty string.
QString TGCMFormat::Evaluate(const TGCMFormatVariables &variables, const QString &andWord) const
{
  const Context context{variables, andWord};
  QString result;
  qsizetype pos = 0;
  while (!AtEnd(pos)) {
    Section section = ReadSection(pos, context);
    if (section.condition)
      return section.result;
    result = std::move(section.result);
  }
  return result;
}

// Every section is read whatever its condition, so all of them must parse and evaluate. An empty
// format fails, because lastIsDefault stays false.
QString TGCMFormat::Explain(const TGCMFormatVariables &variables, const QString &andWord) const
{
  const Context context{variables, andWord};
  QStringList listing;
  bool lastIsDefault = false;
  qsizetype pos = 0;
  while (!AtEnd(pos)) {
    const Section section = ReadSection(pos, context);
    listing.append(QStringLiteral("[ ") + section.name + QStringLiteral(" ]") + KivGCMText::LineBreak + section.result);
    lastIsDefault = section.isDefault;
  }
  if (!lastIsDefault)
    throw EKivError(NoDefaultSection());
  return listing.join(KivGCMText::LineBreak + KivGCMText::LineBreak);
}
