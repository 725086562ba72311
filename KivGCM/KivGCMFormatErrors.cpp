#include "KivGCM/KivGCMFormatErrors.h"

#include <QObject>

namespace KivGCMFormatErrors {

QString ExpressionNotComplete() { return QObject::tr("Expression was not complete."); }
QString NoLeftParenthesis() { return QObject::tr("No left parentheses for right parentheses."); }
QString MismatchedTypes() { return QObject::tr("Mismatched WideString and boolean types."); }
QString ExpectedWideString() { return QObject::tr("Expected WideString value."); }
QString ExpectedTrueFalse() { return QObject::tr("Expected True/False value."); }
QString UnexpectedIdentifier(const QString &identifier) { return QObject::tr("Unexpected Identifier: %1").arg(identifier); }
QString NoDefaultSection() { return QObject::tr("No DEFAULT section at end."); }
QString UnexpectedToken(const QString &token) { return QObject::tr("Unexpected \"%1\" in format.").arg(token); }
QString SectionHeaderExpected() { return QObject::tr("Section header \"[ Name ]\" expected."); }

} // namespace KivGCMFormatErrors
