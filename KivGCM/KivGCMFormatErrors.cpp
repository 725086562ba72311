/*
 * Builds the evaluator's messages through QObject::tr so that they can be translated. The two that
 * name an identifier or a token pass it to KivFormat for the "%s" place, and the evaluator throws
 * these texts inside EKivError.
 */
#include "KivGCM/KivGCMFormatErrors.h"

#include "KivVCL/KivFormat.h"

#include <QObject>

namespace KivGCMFormatErrors {

QString ExpressionNotComplete() { return QObject::tr("Expression was not complete."); }
QString NoLeftParenthesis() { return QObject::tr("No left parentheses for right parentheses."); }
QString MismatchedTypes() { return QObject::tr("Mismatched WideString and boolean types."); }
QString ExpectedWideString() { return QObject::tr("Expected WideString value."); }
QString ExpectedTrueFalse() { return QObject::tr("Expected True/False value."); }
QString UnexpectedIdentifier(const QString &identifier) { return KivFormat(QObject::tr("Unexpected Identifier: %s"), {identifier}); }
QString NoDefaultSection() { return QObject::tr("No DEFAULT section at end."); }
QString UnexpectedToken(const QString &token) { return KivFormat(QObject::tr("Unexpected \"%s\" in format."), {token}); }
QString SectionHeaderExpected() { return QObject::tr("Section header \"[ Name ]\" expected."); }

} // namespace KivGCMFormatErrors
