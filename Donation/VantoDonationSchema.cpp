/*
 * Creates the Donation module's tables, constraints, ID functions and views by sending SQL
 * statements one after another over a TVantoConnection. CreateDonationModuleObjects calls the
 * creators in the order the foreign keys need: the batch tables, Receipt, Donation and Gift, the
 * journal tables, the ID functions, and last the views that read them. Tables outside the module,
 * such as Donor, Designee, Rc, Coa, ValidRcCoa, Property and JournalEntryType, must already exist.
 * Two private helpers build the SQL shared by the revalidation views: the joins that look up a
 * row's RC and COA codes, and the test that marks those codes invalid.
 */
#include "Donation/VantoDonationSchema.h"

#include "Data/VantoConnection.h"
#include "Data/VantoIdSchema.h"
#include "Data/VantoListTable.h"
#include "Donation/VantoBatchStatus.h"

namespace VantoDonationSchema {

namespace {

// Executes the statements strictly in list order and stops at the first one that throws. Each list
// below relies on this, because every ALTER TABLE or CREATE INDEX names a table created earlier in
// the same list.
void Run(TVantoConnection &connection, const QStringList &statements)
{
  for (const QString &sql : statements)
    connection.ExecuteCommand(sql);
}

// The test of the revalidation views: a gift (or journal line) of table Alias is invalid when
// a code is unknown or, while combinations are enforced, the pair is not a valid one.
QString InvalidCodesCondition()
{
  // The outer placeholder is filled with a subquery that counts Property rows where
  // EnforceValidRcCoa is '0'. While there is no such row, the count is 0 and the test is true, so
  // an RC and COA pair missing from ValidRcCoa makes the row invalid. Once such a row exists, the
  // test is false and only an unknown RC or COA does. Every test uses IS NULL, so the result is
  // never NULL and can safely be negated with NOT.
  return QStringLiteral("((Rc.Code IS NULL) OR (Coa.Code IS NULL) OR (%1 AND (ValidRcCoa.ValidRcCoaID IS NULL)))")
      .arg(QStringLiteral("((SELECT COUNT(*) FROM Property WHERE PropName = 'EnforceValidRcCoa' AND PropValue = '0') = 0)"));
}

// The joins are LEFT OUTER, so a row whose code has no match still appears with NULL in Rc.Code,
// Coa.Code or ValidRcCoa.ValidRcCoaID, which is what InvalidCodesCondition tests. For example,
// alias "Gift" yields "Gift.RcCode = Rc.Code". The returned text ends in a newline so that a WHERE
// clause can follow it directly.
QString CodeJoins(const QString &alias)
{
  return QStringLiteral("  LEFT OUTER JOIN Rc ON (%1.RcCode = Rc.Code)\n"
                        "  LEFT OUTER JOIN Coa ON (%1.CoaCode = Coa.Code)\n"
                        "  LEFT OUTER JOIN ValidRcCoa ON (%1.RcCode = ValidRcCoa.RcCode) AND (%1.CoaCode = ValidRcCoa.CoaCode)\n")
      .arg(alias);
}

} // namespace

void CreateBatchTables(TVantoConnection &connection)
{
  // BatchStatus is created and filled before Batch because Batch.BatchStatusID references it.
  // Batch's default status of 1 passes that key only if BatchStatusRows includes an ID of 1.
  Run(connection, TVantoListTable::CreateTableSql(QStringLiteral("BatchStatus")));
  // The values are passed as $1 and $2 parameters, so descriptions are never spliced into the SQL
  // text.
  for (const TBatchStatusRow &row : BatchStatusRows())
    connection.ExecuteCommand(QStringLiteral("INSERT INTO BatchStatus (BatchStatusID, Description) VALUES ($1, $2)"),
                              {row.BatchStatusID, row.Description});
  // Batch must exist before BatchPaymentType, whose BatchID references it. The index on
  // BatchPaymentType.BatchID serves lookups of a batch's payment types; PostgreSQL does not create
  // indexes for foreign keys by itself.
  Run(connection,
      {QStringLiteral("CREATE TABLE Batch (\n"
                      "  BatchID               integer        NOT NULL CONSTRAINT PK_Batch PRIMARY KEY,\n"
                      "  Description           varchar(50)    NOT NULL DEFAULT '',\n"
                      "  LockUser              varchar(1238)  NOT NULL DEFAULT '',\n"
                      "  LockVersion           integer        NOT NULL DEFAULT 1,\n"
                      "  BatchStatusID         integer        NOT NULL DEFAULT 1\n"
                      "                        CONSTRAINT FK_Batch_BatchStatusID REFERENCES BatchStatus(BatchStatusID),\n"
                      "  BatchStatusLastUpdate timestamp(3)   NOT NULL DEFAULT LOCALTIMESTAMP,\n"
                      "  CreationDate          timestamp(3)   NOT NULL DEFAULT LOCALTIMESTAMP,\n"
                      "  TransactionDate       timestamp(3)   NOT NULL DEFAULT LOCALTIMESTAMP,\n"
                      "  FiscalPeriod          integer        NOT NULL DEFAULT 0,\n"
                      "  FiscalYear            integer        NOT NULL DEFAULT 0,\n"
                      "  IsCorrection          boolean        NOT NULL DEFAULT false,\n"
                      "  Amount                numeric(19,4)  NOT NULL DEFAULT 0,\n"
                      "  Creator               varchar(128)   NOT NULL DEFAULT session_user,\n"
                      "  Editor                varchar(128)   NOT NULL DEFAULT '',\n"
                      "  Approver              varchar(128)   NOT NULL DEFAULT '',\n"
                      "  JournalPostCode       varchar(50)    NOT NULL DEFAULT ''\n"
                      ")"),
       QStringLiteral("CREATE TABLE BatchPaymentType (\n"
                      "  BatchPaymentTypeID    integer        NOT NULL CONSTRAINT PK_BatchPaymentType PRIMARY KEY,\n"
                      "  BatchID               integer        NULL     CONSTRAINT FK_BatchPaymentType_BatchID REFERENCES Batch(BatchID),\n"
                      "  PaymentTypeCode       citext         NOT NULL CHECK (char_length(PaymentTypeCode) <= 10)\n"
                      "                        CONSTRAINT CK_BatchPaymentType_PaymentTypeCode CHECK (PaymentTypeCode <> ''),\n"
                      "  TenderedAmount        numeric(19,4)  NOT NULL DEFAULT 0,\n"
                      "  TenderedCurrencyCode  citext         NOT NULL CHECK (char_length(TenderedCurrencyCode) <= 3)\n"
                      "                        CONSTRAINT CK_BatchPaymentType_TenderedCurrencyCode CHECK (TenderedCurrencyCode <> ''),\n"
                      "  Amount                numeric(19,4)  NOT NULL DEFAULT 0\n"
                      ")"),
       QStringLiteral("CREATE INDEX IX_BatchPaymentType_BatchID ON BatchPaymentType (BatchID)")});
}

void CreateReceiptTable(TVantoConnection &connection)
{
  // Receipt references Donor, so the Donor table must already exist. Donation.ReceiptID references
  // Receipt, so this function must run before CreateDonationTables.
  connection.ExecuteCommand(
      QStringLiteral("CREATE TABLE Receipt (\n"
                     "  ReceiptID             integer        NOT NULL CONSTRAINT PK_Receipt PRIMARY KEY,\n"
                     "  DonorID               integer        NOT NULL CONSTRAINT FK_Receipt_DonorID REFERENCES Donor(DonorID),\n"
                     "  DonorName             varchar(75)    NOT NULL DEFAULT '',\n"
                     "  DonorAddressBlock     text           NOT NULL DEFAULT '',\n"
                     "  TenderedAmount        numeric(19,4)  NOT NULL DEFAULT 0,\n"
                     "  TenderedCurrencyCode  citext         NOT NULL CHECK (char_length(TenderedCurrencyCode) <= 3)\n"
                     "                        CONSTRAINT CK_Receipt_TenderedCurrencyCode CHECK (TenderedCurrencyCode <> ''),\n"
                     "  Amount                numeric(19,4)  NOT NULL DEFAULT 0\n"
                     ")"));
}

void CreateDonationTables(TVantoConnection &connection)
{
  // The CHECK constraints tie an amount's sign to IsReversalEntry: an ordinary donation must be
  // positive and a reversal negative, so zero is never accepted. The UNIQUE constraint on
  // (DonationID, BatchID) lets Gift reference that pair, which forces each gift into the same
  // batch as its donation. The Root, Corrects and CorrectedBy columns reference Donation itself,
  // and only RootDonationID is required. Gift amounts only have to be non-zero, whatever their
  // sign. Gift's own UNIQUE constraint on (GiftID, BatchID) is there for JournalEntryDetail to
  // reference in the same way.
  Run(connection,
      {QStringLiteral(
           "CREATE TABLE Donation (\n"
           "  DonationID            integer        NOT NULL CONSTRAINT PK_Donation PRIMARY KEY,\n"
           "  BatchID               integer        NOT NULL CONSTRAINT FK_Donation_BatchID REFERENCES Batch(BatchID),\n"
           "  EnteredDonorID        integer        NOT NULL CONSTRAINT FK_Donation_EnteredDonorID REFERENCES Donor(DonorID),\n"
           "  EnteredDonorName      varchar(75)    NOT NULL DEFAULT '',\n"
           "  DonorID               integer        NOT NULL CONSTRAINT FK_Donation_DonorID REFERENCES Donor(DonorID),\n"
           "  DonorName             varchar(75)    NOT NULL DEFAULT '',\n"
           "  Memo                  varchar(50)    NOT NULL DEFAULT '',\n"
           "  PaymentTypeCode       citext         NOT NULL CHECK (char_length(PaymentTypeCode) <= 10)\n"
           "                        CONSTRAINT CK_Donation_PaymentTypeCode CHECK (PaymentTypeCode <> ''),\n"
           "  ReceivedDate          timestamp(3)   NOT NULL,\n"
           "  TenderedAmount        numeric(19,4)  NOT NULL DEFAULT 0,\n"
           "  TenderedCurrencyCode  citext         NOT NULL CHECK (char_length(TenderedCurrencyCode) <= 3)\n"
           "                        CONSTRAINT CK_Donation_TenderedCurrencyCode CHECK (TenderedCurrencyCode <> ''),\n"
           "  Amount                numeric(19,4)  NOT NULL DEFAULT 0,\n"
           "  RootDonationID        integer        NOT NULL CONSTRAINT FK_Donation_RootDonationID REFERENCES Donation(DonationID),\n"
           "  CorrectsDonationID    integer        NULL     CONSTRAINT FK_Donation_CorrectsDonationID REFERENCES Donation(DonationID),\n"
           "  CorrectedByDonationID integer        NULL     CONSTRAINT FK_Donation_CorrectedByDonationID REFERENCES Donation(DonationID),\n"
           "  IsReversalEntry       boolean        NOT NULL DEFAULT false,\n"
           "  ReceiptID             integer        NULL     CONSTRAINT FK_Donation_ReceiptID REFERENCES Receipt(ReceiptID)\n"
           ")"),
       QStringLiteral("ALTER TABLE Donation ADD CONSTRAINT CK_Donation_Amount CHECK (((IsReversalEntry = false) AND (Amount > 0))     "
                      "OR ((IsReversalEntry <> false) AND (Amount < 0)))"),
       QStringLiteral("ALTER TABLE Donation ADD CONSTRAINT CK_Donation_TenderedAmount CHECK (((IsReversalEntry = false) AND "
                      "(TenderedAmount > 0))     OR ((IsReversalEntry <> false) AND (TenderedAmount < 0)))"),
       QStringLiteral("ALTER TABLE Donation ADD CONSTRAINT UQ_Donation_DonationIDBatchID UNIQUE (DonationID, BatchID)"),
       QStringLiteral("CREATE INDEX IX_Donation_BatchID ON Donation (BatchID)"),
       QStringLiteral(
           "CREATE TABLE Gift (\n"
           "  GiftID                integer        NOT NULL CONSTRAINT PK_Gift PRIMARY KEY,\n"
           "  DonationID            integer        NOT NULL CONSTRAINT FK_Gift_DonationID REFERENCES Donation(DonationID),\n"
           "  BatchID               integer        NOT NULL CONSTRAINT FK_Gift_BatchID REFERENCES Batch(BatchID),\n"
           "  DonorID               integer        NOT NULL CONSTRAINT FK_Gift_DonorID REFERENCES Donor(DonorID),\n"
           "  ReceivedDate          timestamp(3)   NOT NULL,\n"
           "  EnteredDesigneeID     integer        NOT NULL CONSTRAINT FK_Gift_EnteredDesigneeID REFERENCES Designee(DesigneeID),\n"
           "  EnteredDesigneeName   varchar(75)    NOT NULL DEFAULT '',\n"
           "  DesigneeID            integer        NOT NULL CONSTRAINT FK_Gift_DesigneeID REFERENCES Designee(DesigneeID),\n"
           "  DesigneeName          varchar(75)    NOT NULL DEFAULT '',\n"
           "  Memo                  varchar(50)    NOT NULL DEFAULT '',\n"
           "  CoaCode               citext         NOT NULL CHECK (char_length(CoaCode) <= 50)\n"
           "                        CONSTRAINT CK_Gift_CoaCode CHECK (CoaCode <> ''),\n"
           "  RcCode                citext         NOT NULL CHECK (char_length(RcCode) <= 50)\n"
           "                        CONSTRAINT CK_Gift_RcCode CHECK (RcCode <> ''),\n"
           "  TenderedAmount        numeric(19,4)  NOT NULL DEFAULT 0 CONSTRAINT CK_GiftTenderedAmount CHECK (TenderedAmount <> 0),\n"
           "  TenderedCurrencyCode  citext         NOT NULL CHECK (char_length(TenderedCurrencyCode) <= 3)\n"
           "                        CONSTRAINT CK_Gift_TenderedCurrencyCode CHECK (TenderedCurrencyCode <> ''),\n"
           "  Amount                numeric(19,4)  NOT NULL DEFAULT 0 CONSTRAINT CK_Amount CHECK (Amount <> 0),\n"
           "  RootGiftID            integer        NOT NULL CONSTRAINT FK_Gift_RootGiftID REFERENCES Gift(GiftID),\n"
           "  CorrectsGiftID        integer        NULL     CONSTRAINT FK_Gift_CorrectsGiftID REFERENCES Gift(GiftID),\n"
           "  CorrectedByGiftID     integer        NULL     CONSTRAINT FK_Gift_CorrectedByGiftID REFERENCES Gift(GiftID),\n"
           "  IsReversalEntry       boolean        NOT NULL DEFAULT false\n"
           ")"),
       QStringLiteral("ALTER TABLE Gift ADD CONSTRAINT FK_Gift_DonationIDBatchID FOREIGN KEY (DonationID, BatchID) "
                      "REFERENCES Donation(DonationID, BatchID)"),
       QStringLiteral("ALTER TABLE Gift ADD CONSTRAINT UQ_Gift_GiftIDBatchID UNIQUE (GiftID, BatchID)"),
       QStringLiteral("CREATE INDEX IX_Gift_DonationID ON Gift (DonationID)"),
       QStringLiteral("CREATE INDEX IX_Gift_BatchID ON Gift (BatchID)")});
}

void CreateJournalTables(TVantoConnection &connection)
{
  // The journal IDs are identity columns, unlike the IDs drawn from the functions made by
  // CreateIdFunctions. Debit and Credit can never be negative, so the direction of a line is shown
  // by which column holds its amount. The type checks allow only types 1 to 4, and GenerateJournal
  // also numbers its types from 1. The composite foreign keys make a detail belong to the same
  // batch as both its journal entry and its gift. JournalEntryType must already exist.
  Run(connection,
      {QStringLiteral(
           "CREATE TABLE JournalEntry (\n"
           "  JournalEntryID        integer        NOT NULL GENERATED BY DEFAULT AS IDENTITY\n"
           "                        CONSTRAINT PK_JournalEntry PRIMARY KEY,\n"
           "  BatchID               integer        NOT NULL CONSTRAINT FK_JournalEntry_BatchID REFERENCES Batch(BatchID),\n"
           "  Description           varchar(50)    NOT NULL DEFAULT '',\n"
           "  JournalEntryTypeID    integer        NOT NULL\n"
           "                        CONSTRAINT FK_JournalEntry_JournalEntryTypeID REFERENCES JournalEntryType(JournalEntryTypeID),\n"
           "  RcCode                citext         NOT NULL CHECK (char_length(RcCode) <= 50)\n"
           "                        CONSTRAINT CK_JournalEntry_RcCode CHECK (RcCode <> ''),\n"
           "  CoaCode               citext         NOT NULL CHECK (char_length(CoaCode) <= 50)\n"
           "                        CONSTRAINT CK_JournalEntry_CoaCode CHECK (CoaCode <> ''),\n"
           "  Debit                 numeric(19,4)  NOT NULL DEFAULT 0 CONSTRAINT CK_JournalEntry_Debit CHECK (Debit >= 0),\n"
           "  Credit                numeric(19,4)  NOT NULL DEFAULT 0 CONSTRAINT CK_JournalEntry_Credit CHECK (Credit >= 0)\n"
           ")"),
       QStringLiteral("ALTER TABLE JournalEntry ADD CONSTRAINT CK_JournalEntry_JournalEntryTypeID "
                      "CHECK ((JournalEntryTypeID >= 1) and (JournalEntryTypeID <= 4))"),
       QStringLiteral("ALTER TABLE JournalEntry ADD CONSTRAINT UQ_JournalEntry_JournalEntryIDBatchID UNIQUE (JournalEntryID, BatchID)"),
       QStringLiteral(
           "CREATE TABLE JournalEntryDetail (\n"
           "  JournalEntryDetailID  integer        NOT NULL GENERATED BY DEFAULT AS IDENTITY\n"
           "                        CONSTRAINT PK_JournalEntryDetail PRIMARY KEY,\n"
           "  JournalEntryID        integer        NOT NULL\n"
           "                        CONSTRAINT FK_JournalEntryDetail_JournalEntryID REFERENCES JournalEntry(JournalEntryID),\n"
           "  GiftID                integer        NOT NULL CONSTRAINT FK_JournalEntryDetail_GiftID REFERENCES Gift(GiftID),\n"
           "  BatchID               integer        NOT NULL CONSTRAINT FK_JournalEntryDetail_BatchID REFERENCES Batch(BatchID),\n"
           "  Description           varchar(50)    NOT NULL DEFAULT '',\n"
           "  JournalEntryTypeID    integer        NOT NULL\n"
           "                        CONSTRAINT FK_JournalEntryDetail_JournalEntryTypeID REFERENCES JournalEntryType(JournalEntryTypeID),\n"
           "  RcCode                citext         NOT NULL CHECK (char_length(RcCode) <= 50)\n"
           "                        CONSTRAINT CK_JournalEntryDetail_RcCode CHECK (RcCode <> ''),\n"
           "  CoaCode               citext         NOT NULL CHECK (char_length(CoaCode) <= 50)\n"
           "                        CONSTRAINT CK_JournalEntryDetail_CoaCode CHECK (CoaCode <> ''),\n"
           "  Debit                 numeric(19,4)  NOT NULL DEFAULT 0 CONSTRAINT CK_JournalEntryDetail_Debit CHECK (Debit >= 0),\n"
           "  Credit                numeric(19,4)  NOT NULL DEFAULT 0 CONSTRAINT CK_JournalEntryDetail_Credit CHECK (Credit >= 0)\n"
           ")"),
       QStringLiteral("ALTER TABLE JournalEntryDetail ADD CONSTRAINT CK_JournalEntryDetail_JournalEntryTypeID "
                      "CHECK ((JournalEntryTypeID >= 1) and (JournalEntryTypeID <= 4))"),
       QStringLiteral("ALTER TABLE JournalEntryDetail ADD CONSTRAINT FK_JournalEntryDetail_JournalEntryIDBatchID "
                      "FOREIGN KEY (JournalEntryID, BatchID) REFERENCES JournalEntry(JournalEntryID, BatchID)"),
       QStringLiteral("ALTER TABLE JournalEntryDetail ADD CONSTRAINT FK_JournalEntryDetail_GiftIDBatchID "
                      "FOREIGN KEY (GiftID, BatchID) REFERENCES Gift(GiftID, BatchID)")});
}

// Creates one function each for Batch, Donation, Gift and Receipt, the four tables whose integer
// keys have no identity default.
void CreateIdFunctions(TVantoConnection &connection)
{
  for (const char *entity : {"Batch", "Donation", "Gift", "Receipt"})
    connection.ExecuteCommand(VantoIdSchema::NextIdFunctionSql(QString::fromLatin1(entity)));
}

void CreateViews(TVantoConnection &connection)
{
  // Built once and spliced into each revalidation view below. Each view therefore keeps the
  // Property subquery, so a change to EnforceValidRcCoa takes effect the next time the view is
  // read.
  const QString invalid = InvalidCodesCondition();
  // ErrorBatchesThatAreOK lists batches in error status whose gifts are now all valid: the count
  // of valid gifts per batch must equal the batch's total gift count. A batch in error status with
  // no gifts is never listed, because it has no rows to group. The status numbers come from the
  // enum values converted with int. ApprovedDonations uses >= bsApproved, so it depends on the
  // numeric order of the statuses. UnreceiptedDonations selects from ApprovedDonations, so it must
  // come after it in this list.
  Run(connection,
      {QStringLiteral("CREATE VIEW ErrorBatchesThatAreOK AS\n"
                      "SELECT Gift.BatchID FROM Gift\n"
                      "  INNER JOIN Batch ON (Gift.BatchID = Batch.BatchID)\n")
           + CodeJoins(QStringLiteral("Gift"))
           + QStringLiteral("WHERE (Batch.BatchStatusID = %1) AND NOT %2\n"
                            "GROUP BY Gift.BatchID\n"
                            "HAVING COUNT(*) = (SELECT COUNT(*) FROM Gift Gift2 WHERE Gift2.BatchID = Gift.BatchID)")
                 .arg(int(bsError))
                 .arg(invalid),
       QStringLiteral("CREATE VIEW BatchesThatAreInError AS\n"
                      "SELECT DISTINCT(Gift.BatchID) AS BatchID FROM Gift\n"
                      "  INNER JOIN Batch ON (Gift.BatchID = Batch.BatchID)\n")
           + CodeJoins(QStringLiteral("Gift"))
           + QStringLiteral("WHERE (Batch.BatchStatusID IN (%1, %2)) AND %3").arg(int(bsApproved)).arg(int(bsUnconfirmedPost)).arg(invalid),
       QStringLiteral("CREATE VIEW JournalsThatAreInError AS\n"
                      "SELECT DISTINCT(JournalEntry.BatchID) AS BatchID FROM JournalEntry\n"
                      "  INNER JOIN Batch ON (JournalEntry.BatchID = Batch.BatchID)\n")
           + CodeJoins(QStringLiteral("JournalEntry"))
           + QStringLiteral("WHERE (Batch.BatchStatusID = %1) AND %2").arg(int(bsUnconfirmedPost)).arg(invalid),
       QStringLiteral("CREATE VIEW DonationsThatContainErrorGifts AS\n"
                      "SELECT DISTINCT Gift.BatchID, Gift.DonationID FROM Gift\n")
           + CodeJoins(QStringLiteral("Gift")) + QStringLiteral("WHERE %1").arg(invalid),
       QStringLiteral("CREATE VIEW GiftDonationView AS\n"
                      "SELECT G.GiftID, G.DonationID, G.BatchID, G.ReceivedDate, G.EnteredDesigneeID, G.EnteredDesigneeName,\n"
                      "  G.DesigneeID, G.DesigneeName, D.EnteredDonorID, D.EnteredDonorName, G.DonorID, D.DonorName,\n"
                      "  D.Memo AS DonationMemo, G.Memo AS GiftMemo, G.CoaCode, G.RcCode, D.PaymentTypeCode,\n"
                      "  G.TenderedCurrencyCode, G.TenderedAmount AS TenderedGiftAmount, G.Amount AS GiftAmount,\n"
                      "  D.TenderedAmount AS TenderedDonationAmount, D.Amount AS DonationAmount, G.RootGiftID, G.CorrectsGiftID,\n"
                      "  G.CorrectedByGiftID, D.RootDonationID, D.CorrectsDonationID, D.CorrectedByDonationID, G.IsReversalEntry,\n"
                      "  D.ReceiptID, B.BatchStatusID, B.TransactionDate AS BatchTransactionDate, B.FiscalPeriod, B.FiscalYear,\n"
                      "  B.JournalPostCode, Donor.ActiveDonorID, Donor.RelatedDonorID\n"
                      "FROM Gift G\n"
                      "  INNER JOIN Donation D ON G.DonationID = D.DonationID\n"
                      "  INNER JOIN Batch B ON G.BatchID = B.BatchID\n"
                      "  INNER JOIN Donor ON G.DonorID = Donor.DonorID"),
       QStringLiteral("CREATE VIEW ApprovedDonations AS\r\nSELECT Donation.*, Batch.TransactionDate\r\nFROM Donation INNER JOIN\r\n"
                      "    Batch ON\r\n    Donation.BatchID = Batch.BatchID\r\n")
           + QStringLiteral("WHERE (Batch.BatchStatusID >= %1) ").arg(int(bsApproved)),
       QStringLiteral("CREATE VIEW UnreceiptedDonations AS\r\nSELECT * FROM ApprovedDonations\r\n"
                      "WHERE (ReceiptID IS NULL) AND (IsReversalEntry = false)")});
}

// The order follows the references: Batch before Donation and Gift, Receipt before Donation, Gift
// before JournalEntryDetail, and every table before the views.
void CreateDonationModuleObjects(TVantoConnection &connection)
{
  CreateBatchTables(connection);
  CreateReceiptTable(connection);
  CreateDonationTables(connection);
  CreateJournalTables(connection);
  CreateIdFunctions(connection);
  CreateViews(connection);
}

} // namespace VantoDonationSchema
