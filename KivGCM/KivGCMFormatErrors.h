#pragma once

#include <QString>

// The evaluator's messages, shown to the user as they stand.
namespace KivGCMFormatErrors {

QString ExpressionNotComplete();     // "Expression was not complete."
QString NoLeftParenthesis();         // "No left parentheses for right parentheses."
QString MismatchedTypes();           // "Mismatched WideString and boolean types."
QString ExpectedWideString();        // "Expected WideString value."
QString ExpectedTrueFalse();         // "Expected True/False value."
QString UnexpectedIdentifier(const QString &identifier);
QString NoDefaultSection();          // "No DEFAULT section at end."
QString UnexpectedToken(const QString &token);
QString SectionHeaderExpected();

} // namespace KivGCMFormatErrors
