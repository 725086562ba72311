/*
 * Gives typed access to the columns of the current TblBkUp row and checks that row against its
 * checksums. Entry gathers the covered columns into a TLogEntryTexts in the order
 * LogEntryCheckSums expects. IsTampered recomputes both sums from it and compares them with the
 * stored CheckSum1 and CheckSum2.
 */
#include "Security/VantoLogTable.h"

// Ordering by TblBkUpId returns rows in the order their ids were drawn.
TVantoLogTable::TVantoLogTable() : TVantoTable(tiTblBkUp) { SetCommandText(QStringLiteral("SELECT * FROM TblBkUp ORDER BY TblBkUpId")); }

int TVantoLogTable::TblBkUpId() const { return FieldByName(QStringLiteral("TblBkUpId")).AsInteger(); }
QString TVantoLogTable::UserName() const { return FieldByName(QStringLiteral("UserName")).AsString(); }
QDateTime TVantoLogTable::WhenLogged() const { return FieldByName(QStringLiteral("WhenLogged")).AsDateTime(); }
int TVantoLogTable::Severity() const { return FieldByName(QStringLiteral("Severity")).AsInteger(); }
QString TVantoLogTable::Category() const { return FieldByName(QStringLiteral("Category")).AsString(); }
QString TVantoLogTable::SubCategory() const { return FieldByName(QStringLiteral("SubCategory")).AsString(); }
QString TVantoLogTable::Description() const { return FieldByName(QStringLiteral("Description")).AsString(); }
int TVantoLogTable::CheckSum1() const { return FieldByName(QStringLiteral("CheckSum1")).AsInteger(); }
int TVantoLogTable::CheckSum2() const { return FieldByName(QStringLiteral("CheckSum2")).AsInteger(); }
QDateTime TVantoLogTable::ExpDate() const { return FieldByName(QStringLiteral("ExpDate")).AsDateTime(); }

TLogEntryTexts TVantoLogTable::Entry() const
{
  // ExpDate is not among the fields the checksums cover, so it is left out here.
  return {TblBkUpId(), UserName(), WhenLogged(), Severity(), Category(), SubCategory(), Description()};
}

// A difference in either sum counts; the defaulted operator== compares both.
bool IsTampered(const TVantoLogTable &log) { return LogEntryCheckSums(log.Entry()) != TLogCheckSums{log.CheckSum1(), log.CheckSum2()}; }
