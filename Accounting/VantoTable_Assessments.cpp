/*
 * Typed access to the assessment rows. Each getter and setter reads or writes the named field of
 * the table's current row.
 */
#include "Accounting/VantoTable_Assessments.h"

TVantoAssessmentTable::TVantoAssessmentTable() : TVantoTable(tiAssessment)
{
  // The inherited field spellings are extended with this table's three columns.
  SetFieldSpellings(FieldSpellings()
                    + QStringList{QStringLiteral("AssessmentSchemeID"), QStringLiteral("RcCode"), QStringLiteral("PercentageTimes100")});
}

void TVantoAssessmentTable::SetAssessmentSchemeID(int id) { FieldByName(QStringLiteral("AssessmentSchemeID")).SetValue(id); }

QString TVantoAssessmentTable::GetRcCode() const { return FieldByName(QStringLiteral("RcCode")).AsString(); }

void TVantoAssessmentTable::SetRcCode(const QString &code) { FieldByName(QStringLiteral("RcCode")).SetValue(code); }

// The value is in hundredths of a percent, so 750 stands for 7.50 %, the form that
// FormatPercentTimes100 and ParsePercentTimes100 use.
int TVantoAssessmentTable::GetPercentageTimes100() const { return FieldByName(QStringLiteral("PercentageTimes100")).AsInteger(); }

void TVantoAssessmentTable::SetPercentageTimes100(int value) { FieldByName(QStringLiteral("PercentageTimes100")).SetValue(value); }
