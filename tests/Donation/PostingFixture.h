#pragma once

#include "Data/VantoConnection.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

// A Vanto database set up for posting: base currency USD; RCs CR (clearing), R1, R8, R9, RS;
// COAs CC (clearing), C1 (assessable donations), C2 (donations), AC (assessments), CS; every
// pair the journals below use is a valid combination; scheme STD (R8 5 %, R9 7.5 %); donors
// Smith (10) and Brown (20), designees Jones (30, STD) and Adams (40, STD).
class PostingDatabase : public ::testing::Test
{
protected:
  static constexpr int Smith = 10, Brown = 20, Jones = 30, Adams = 40;

  struct TGiftRow {
    int Donor;
    int Designee;
    const char *Amount;
    const char *Memo = "";
    const char *Rc = "R1";
    const char *Coa = "C1";
  };

  void SetUp() override;
  // An approved batch with one donation (cash, USD) per gift and a header that balances.
  int ApprovedBatch(int batchID, const QList<TGiftRow> &gifts);
  // The journal report's rows: "description|RC|COA|debit|credit".
  QStringList Journal(int batchID);
  // The details: "type|gift|description|RC|COA|debit|credit|entry's description".
  QStringList Details(int batchID);
  int Status(int batchID);
  int JournalRowCount(int batchID);

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
};
