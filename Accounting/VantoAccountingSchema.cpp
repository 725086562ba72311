/*
 * Creates the Accounting tables by running SQL one statement at a time on the connection. Shared
 * helpers build the list tables, ALTER TABLE then adds extra columns and constraints, and seed
 * rows the program relies on are inserted. Each creator expects its tables to be absent, since its
 * CREATE statements would fail otherwise.
 */
#include "Accounting/VantoAccountingSchema.h"

#include "Data/VantoConnection.h"
#include "Data/VantoListCodeTable.h"

#include <QObject>

namespace VantoAccountingSchema {

namespace {

void Run(TVantoConnection &connection, const QStringList &statements)
{
  // Statements run in list order, so each ALTER must follow the CREATE of the table it changes.
  for (const QString &sql : statements)
    connection.ExecuteCommand(sql);
}

// Inserts the rows (ID, code or nothing, description) of a list table the program relies on.
void InsertRows(TVantoConnection &connection, const QString &insertSql, const QList<QVariantList> &rows)
{
  // Each row's values are bound to $1, $2 and so on in order, so every row must supply exactly the
  // placeholders of InsertSql.
  for (const QVariantList &row : rows)
    connection.ExecuteCommand(insertSql, row);
}

} // namespace

void CreatePaymentTypeTable(TVantoConnection &connection)
{
  Run(connection, TVantoListCodeTable::CreateTableSql(QStringLiteral("PaymentType"), 10));
  // The seed rows get fixed IDs 1 to 3. Codes and descriptions pass through tr at creation time,
  // so they are stored in the language of the session that runs the upgrade.
  InsertRows(connection, QStringLiteral("INSERT INTO PaymentType (PaymentTypeID, Code, Description) VALUES ($1, $2, $3)"),
             {{1, QObject::tr("CASH"), QObject::tr("Cash")},
              {2, QObject::tr("CHECK"), QObject::tr("Check")},
              {3, QObject::tr("CREDITCARD"), QObject::tr("Credit Card")}});
}

void CreateJournalEntryTypeTable(TVantoConnection &connection)
{
  // JournalEntryType uses the plain list table, which has only an ID and a description and no
  // code.
  Run(connection, TVantoListTable::CreateTableSql(QStringLiteral("JournalEntryType")));
  InsertRows(connection, QStringLiteral("INSERT INTO JournalEntryType (JournalEntryTypeID, Description) VALUES ($1, $2)"),
             {{1, QObject::tr("DN Clearing")},
              {2, QObject::tr("Donation")},
              {3, QObject::tr("DN Assessment")},
              {4, QObject::tr("DN Assessment Distribution")}});
}

void CreateRcAndCoaTables(TVantoConnection &connection)
{
  Run(connection, TVantoListCodeTable::CreateTableSql(QStringLiteral("Rc"), 50));
  connection.ExecuteCommand(QStringLiteral("ALTER TABLE Rc  ADD IsGeneral    boolean NOT NULL DEFAULT false"));
  Run(connection, TVantoListCodeTable::CreateTableSql(QStringLiteral("Coa"), 50));
  // The added check allows IsAssessable only on donation accounts: a row with IsDonation false and
  // IsAssessable true is rejected.
  Run(connection,
      {QStringLiteral("ALTER TABLE Coa ADD IsGeneral    boolean NOT NULL DEFAULT false"),
       QStringLiteral("ALTER TABLE Coa ADD IsDonation   boolean NOT NULL DEFAULT false"),
       QStringLiteral("ALTER TABLE Coa ADD IsAssessable boolean NOT NULL DEFAULT false"),
       QStringLiteral("ALTER TABLE Coa ADD CONSTRAINT  CK_Coa_OnlyDonationsAreAssessable  CHECK (IsDonation OR NOT IsAssessable)")});
}

void CreateValidRcCoaTable(TVantoConnection &connection)
{
  // Rc and Coa are linked by code, not by ID. The 50-character checks match the widths given to
  // the Rc and Coa code tables, and the unique pair stores each combination only once. citext
  // columns compare without regard to case.
  Run(connection, {QStringLiteral("CREATE TABLE ValidRcCoa (\n"
                                  "  ValidRcCoaID integer NOT NULL CONSTRAINT PK_ValidRcCoa         PRIMARY KEY,\n"
                                  "  CoaCode      citext  NOT NULL CONSTRAINT FK_ValidRcCoa_CoaCode REFERENCES Coa(Code)\n"
                                  "                       CHECK (char_length(CoaCode) <= 50),\n"
                                  "  RcCode       citext  NOT NULL CONSTRAINT FK_ValidRcCoa_RcCode  REFERENCES Rc(Code)\n"
                                  "                       CHECK (char_length(RcCode) <= 50)\n"
                                  ")"),
                   QStringLiteral("ALTER TABLE ValidRcCoa  ADD CONSTRAINT UQ_ValidRcCoa_CoaCode_RcCode UNIQUE (CoaCode, RcCode)")});
}

void CreateAssessmentTables(TVantoConnection &connection)
{
  Run(connection, TVantoListCodeTable::CreateTableSql(QStringLiteral("AssessmentScheme"), 10));
  // Percentages are stored times 100: 12.5 % is 1250, and the upper bound of 10000 is 100 %.
  Run(connection,
      {QStringLiteral("CREATE TABLE Assessment (\n"
                      "  AssessmentID       integer NOT NULL CONSTRAINT PK_Assessment PRIMARY KEY,\n"
                      "  AssessmentSchemeID integer NOT NULL CONSTRAINT FK_Assessment_AssessmentSchemeID\n"
                      "                                      REFERENCES AssessmentScheme(AssessmentSchemeID),\n"
                      "  RcCode             citext  NOT NULL CONSTRAINT FK_Assessment_RcCode REFERENCES Rc(Code)\n"
                      "                                      CHECK (char_length(RcCode) <= 50),\n"
                      "  PercentageTimes100 integer NOT NULL DEFAULT 0\n"
                      "                     CONSTRAINT CK_Assessment_Percentage\n"
                      "                     CHECK ((PercentageTimes100 >= 0) AND (PercentageTimes100 <= 10000))\n"
                      ")"),
       QStringLiteral("ALTER TABLE Assessment  ADD CONSTRAINT UQ_Assessment_AssessmentSchemeID_RcCode UNIQUE (AssessmentSchemeID, RcCode)"),
       // A scheme's total spans rows: two transactions adding to one scheme would each see
       // only its own share. The trigger therefore first updates the scheme's row (a no-key
       // update that foreign-key checks do not wait for), so that the second waits until
       // the first ends and then sums with the first's rows; under repeatable read it fails
       // with a serialization error instead of summing an old snapshot.
       QStringLiteral("CREATE FUNCTION Assessment_Check() RETURNS trigger\n"
                      "LANGUAGE plpgsql AS $body$\n"
                      "BEGIN\n"
                      "  -- Make sure that assessment schemes do not have a total of more than 100%\n"
                      "  UPDATE AssessmentScheme SET AssessmentSchemeID = AssessmentSchemeID\n"
                      "    WHERE AssessmentSchemeID = NEW.AssessmentSchemeID;\n"
                      "  IF (SELECT SUM(A.PercentageTimes100) FROM Assessment A\n"
                      "      WHERE A.AssessmentSchemeID = NEW.AssessmentSchemeID) > 10000 THEN\n"
                      "    -- Total is greater than 100%\n"
                      "    RAISE EXCEPTION USING MESSAGE = 'This action would cause an assessment scheme to total more than 100%.';\n"
                      "  END IF;\n"
                      "  RETURN NULL;\n"
                      "END\n"
                      "$body$"),
       QStringLiteral("CREATE TRIGGER Assessment_Trigger AFTER INSERT OR UPDATE ON Assessment\n"
                      "  FOR EACH ROW EXECUTE FUNCTION Assessment_Check()")});
}

void CreateCurrencyTable(TVantoConnection &connection)
{
  // The currency table is also built on the list-code table, with codes of up to 3 characters.
  // DecimalPlaces 0 to 4 matches the range that RoundToPlaces accepts, and LocalExchangeRate
  // defaults to 1.
  Run(connection, TVantoListCodeTable::CreateTableSql(QStringLiteral("Currency"), 3));
  Run(connection,
      {QStringLiteral("ALTER TABLE Currency ADD LocalExchangeRate double precision  NOT NULL DEFAULT(1) "),
       QStringLiteral("ALTER TABLE Currency ADD LastUpdate        timestamp(3)      NOT NULL DEFAULT(LOCALTIMESTAMP)"),
       QStringLiteral("ALTER TABLE Currency ADD DecimalPlaces     integer           NOT NULL DEFAULT(2)"),
       QStringLiteral(
           "ALTER TABLE Currency ADD CONSTRAINT  CK_Currency_DecimalPlaces CHECK ((DecimalPlaces >= 0) and (DecimalPlaces <= 4))")});
}

void CreateAccountingTables(TVantoConnection &connection)
{
  CreatePaymentTypeTable(connection);
  CreateJournalEntryTypeTable(connection);
  // Rc and Coa are created before ValidRcCoa and Assessment, whose code columns reference them,
  // and AssessmentScheme is created before Assessment.
  CreateRcAndCoaTables(connection);
  CreateValidRcCoaTable(connection);
  CreateAssessmentTables(connection);
  CreateCurrencyTable(connection);
}

} // namespace VantoAccountingSchema
