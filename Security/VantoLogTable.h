#pragma once

#include "Data/VantoTable.h"
#include "Security/VantoCheckSums.h"

#include <QDateTime>

// The tamper-evident log TblBkUp (tiTblBkUp) in ascending TblBkUpId order, with typed reads
// of the current row; the texts as stored, still enciphered.
class TVantoLogTable : public TVantoTable
{
public:
  TVantoLogTable();

  int TblBkUpId() const;
  QString UserName() const;
  QDateTime WhenLogged() const;
  int Severity() const;
  QString Category() const;
  QString SubCategory() const;
  QString Description() const;
  int CheckSum1() const;
  int CheckSum2() const;
  QDateTime ExpDate() const;
  // The row as the checksums cover it.
  TLogEntryTexts Entry() const;
};

// Whether the checksums of the current row no longer fit its stored values.
bool IsTampered(const TVantoLogTable &log);
