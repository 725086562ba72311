#include "KivGCM/KivGCMFormat.h"

#include "KivGCM/KivGCMFormatErrors.h"
#include "KivGCM/KivGCMFormatTokenizer.h"
#include "KivGCM/KivGCMStringStack.h"
#include "KivGCM/KivGCMText.h"
#include "KivVCL/KivError.h"

using namespace KivGCMFormatErrors;

struct TGCMFormat::Context {
  const TGCMFormatVariables &variables;
  const QString &andWord;
};

namespace {

const QString LineBreak = QStringLiteral("\r\n");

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

QString Apply(QChar op, TStringStack::Entry &left, const TStringStack::Entry &right, const QString &andWord)
{
  const bool leftIsBoolean = TStringStack::IsBoolean(left.text);
  if (leftIsBoolean != TStringStack::IsBoolean(right.text))
    throw EKivError(MismatchedTypes());
  switch (op.unicode()) {
  case '+': {
    if (leftIsBoolean)
      throw EKivError(ExpectedWideString());
    // A field on the right takes away the separators left dangling by empty parts.
    left.text += right.text;
    if (right.mark)
      KivGCMText::TrimSpacesInPlace(left.text);
    return std::move(left.text);
  }
  case '=':
    return TStringStack::BooleanText(left.text == right.text);
  case '<':
    return TStringStack::BooleanText(left.text != right.text);
  case '&':
    if (leftIsBoolean)
      return TStringStack::BooleanText(left.text == TStringStack::TrueText() && right.text == TStringStack::TrueText());
    if (left.text.isEmpty())
      return right.text;
    if (right.text.isEmpty())
      return left.text;
    return left.text + QLatin1Char(' ') + andWord + QLatin1Char(' ') + right.text;
  default:
    if (!leftIsBoolean)
      throw EKivError(ExpectedTrueFalse());
    return TStringStack::BooleanText(left.text == TStringStack::TrueText() || right.text == TStringStack::TrueText());
  }
}

// One reduction: applies the operator on top, or removes a ")" with its "(".
void Reduce(TStringStack &operands, TStringStack &operators, const QString &andWord)
{
  if (operators.IsEmpty())
    return;
  const QChar top = operators.Top().at(0);
  if (top == QLatin1Char('('))
    return;
  operators.Pop(NoLeftParenthesis);
  if (top == QLatin1Char(')')) {
    if (operators.IsEmpty() || operators.Top().at(0) != QLatin1Char('('))
      throw EKivError(NoLeftParenthesis());
    operators.Pop(NoLeftParenthesis);
    return;
  }
  const TStringStack::Entry right = operands.Pop(ExpressionNotComplete);
  TStringStack::Entry left = operands.Pop(ExpressionNotComplete);
  operands.Push(Apply(top, left, right, andWord), true);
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

TGCMFormat::TGCMFormat(const QString &text)
    : fTokens(TGCMFormatTokenizer::Tokenize(text)), fKeepsEmptyLines(text.contains(QLatin1String("CRLF + CRLF")))
{
}

QString TGCMFormat::EvaluateExpression(qsizetype &pos, TGCMFormatToken::Kind terminator, const Context &context) const
{
  TStringStack operands, operators;
  for (;;) {
    const TGCMFormatToken &token = fTokens.at(pos);
    if (token.kind == terminator || token.kind == TGCMFormatToken::End) {
      if (token.kind != TGCMFormatToken::End)
        ++pos;
      Reduce(operands, operators, context.andWord);
      if (operands.Count() != 1 || !operators.IsEmpty())
        throw EKivError(ExpressionNotComplete());
      return operands.Pop(ExpressionNotComplete).text;
    }
    ++pos;
    switch (token.kind) {
    case TGCMFormatToken::Open:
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
      const QString *value = context.variables.Find(token.text);
      if (!value)
        throw EKivError(UnexpectedIdentifier(token.text));
      operands.Push(CasedValue(*value, token.casing), true);
      break;
    }
    case TGCMFormatToken::Error:
      throw EKivError(token.text);
    default:
      throw EKivError(UnexpectedToken(token.text));
    }
  }
}

QString TGCMFormat::PostProcess(const QString &value) const
{
  QString result = KivGCMText::Trim(value);
  if (!fKeepsEmptyLines)
    result.replace(QLatin1String("\r\n\r\n"), LineBreak);
  if (TStringStack::IsBoolean(result))
    throw EKivError(ExpectedWideString());
  return result;
}

TGCMFormat::Section TGCMFormat::ReadSection(qsizetype &pos, const Context &context) const
{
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
  section.isDefault = section.name.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0;
  if (!section.isDefault) {
    const QString condition = EvaluateExpression(pos, TGCMFormatToken::Colon, context);
    if (!TStringStack::IsBoolean(condition))
      throw EKivError(ExpectedTrueFalse());
    section.condition = condition == TStringStack::TrueText();
  }
  section.result = PostProcess(EvaluateExpression(pos, TGCMFormatToken::Semicolon, context));
  return section;
}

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

QString TGCMFormat::Explain(const TGCMFormatVariables &variables, const QString &andWord) const
{
  const Context context{variables, andWord};
  QStringList listing;
  bool lastIsDefault = false;
  qsizetype pos = 0;
  while (!AtEnd(pos)) {
    const Section section = ReadSection(pos, context);
    listing.append(QStringLiteral("[ ") + section.name + QStringLiteral(" ]") + LineBreak + section.result);
    lastIsDefault = section.isDefault;
  }
  if (!lastIsDefault)
    throw EKivError(NoDefaultSection());
  return listing.join(LineBreak + LineBreak);
}
