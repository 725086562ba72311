/*
 * Checks the schema the Donation module creates: the status rows and their order, the module
 * version, the batch ID sequence, column defaults and named constraints. It also checks that
 * upgrading an existing database leaves its version alone.
 */
#include "Data/VantoConnection.h"
#include "Donation/VantoDonation.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class BatchSchema : public ::testing::Test
{
protected:
  void SetUp() override { db.Open(connection); }
  QStringList Stored(const QString &sql)
  {
    QStringList rows;
    QueryStrings(connection, sql, rows);
    return rows;
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
};

TEST_F(BatchSchema, AFreshDatabaseHasTheStatusesAndAFirstBatchID)
{
  EXPECT_EQ(Stored("SELECT BatchStatusID || '=' || Description FROM BatchStatus ORDER BY ctid"),
            QStringList({"1=Edit", "2=Completed", "7=Deleted", "3=Approved", "4=Error", "5=Unconfirmed Post", "6=Posted"}));
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT DbVer FROM Module WHERE ModuleName = 'Donation'", 0).toInt(), 5);
  // NextBatchID starts at 1001 and skips IDs already in Batch: after 1003 is inserted by hand, the
  // next ID is 1004.
  EXPECT_EQ(connection.NextBatchID(), 1001);
  EXPECT_EQ(connection.NextBatchID(), 1002);

  connection.ExecuteCommand("INSERT INTO Batch (BatchID) VALUES (1003)");
  // The defaults are status 1, lock version 1, the session user as creator, and an amount of 0.
  EXPECT_EQ(Stored("SELECT BatchStatusID || '/' || LockVersion || '/' || (Creator = session_user) || '/' || Amount FROM Batch"),
            QStringList({"1/1/true/0.0000"}));
  EXPECT_EQ(connection.NextBatchID(), 1004); // 1003 is taken
}

TEST_F(BatchSchema, TheDatabaseRefusesBrokenRows)
{
  connection.ExecuteCommand("INSERT INTO Batch (BatchID) VALUES (1)");
  struct Refusal {
    const char *sql;
    const char *constraint;
  } refusals[] = {
      {"INSERT INTO Batch (BatchID, BatchStatusID) VALUES (2, 8)", "fk_batch_batchstatusid"},
      {"INSERT INTO BatchPaymentType (BatchPaymentTypeID, BatchID, PaymentTypeCode, TenderedCurrencyCode) VALUES (1, 1, '', 'USD')",
       "ck_batchpaymenttype_paymenttypecode"},
      {"INSERT INTO BatchPaymentType (BatchPaymentTypeID, BatchID, PaymentTypeCode, TenderedCurrencyCode) VALUES (1, 1, 'CASH', '')",
       "ck_batchpaymenttype_tenderedcurrencycode"},
      {"INSERT INTO BatchPaymentType (BatchPaymentTypeID, BatchID, PaymentTypeCode, TenderedCurrencyCode) VALUES (1, 9, 'CASH', 'USD')",
       "fk_batchpaymenttype_batchid"},
  };
  // Each statement must fail with a database error whose message names the expected constraint. An
  // accepted statement is itself a failure.
  for (const Refusal &r : refusals) {
    SCOPED_TRACE(r.sql);
    try {
      connection.ExecuteCommand(r.sql);
      ADD_FAILURE() << "accepted";
    } catch (const EPgError &error) {
      EXPECT_TRUE(error.Message().contains(r.constraint, Qt::CaseInsensitive)) << error.Message().toStdString();
    }
  }
}

TEST_F(BatchSchema, OnlyANewDatabaseIsStructured)
{
  TVantoDonationModule module;
  int version = 3;
  // Starting from version 3, the upgrade changes nothing and leaves the version at 3.
  module.UpgradeDatabase(connection, version, nullptr);
  EXPECT_EQ(version, 3);
}

} // namespace
