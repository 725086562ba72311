/*
 * Builds the SQL for the Designee module: the DesigneeType list, the Designee table with its
 * checks, index and triggers, and the rows for the reserved designees. CreateDesigneeObjects runs
 * the statements in order: DesigneeType comes before Designee, which references it, and each
 * trigger function comes before its trigger. One advisory lock key is shared by the trigger and
 * LockDesigneesSql, so client-side writers and the trigger wait on the same lock.
 * InsertReservedDesignees must run after the table and the reserved contacts exist.
 */
#include "Designee/VantoDesigneeSchema.h"

#include "Contact/VantoContactColumns.h"
#include "Data/VantoConnection.h"
#include "Data/VantoListTable.h"

namespace VantoDesigneeSchema {

namespace {

using VantoContactColumns::GeneralDesigneeID;
using VantoContactColumns::SuspenseDesigneeID;

// This is an SQL expression the server evaluates, not a number, so the trigger and
// LockDesigneesSql derive the same key from the same text.
const QString LockKey = QStringLiteral("hashtext('Vanto.Designee')");

// The reserved designees have no accounting default, every other designee has each one.
QString AccountingDefaultCheck(const QString &column)
{
  // For RcCode this adds CK_Designee_RcCode. A reserved designee with an RcCode is refused, and so
  // is any other designee without one.
  return QStringLiteral("ALTER TABLE Designee ADD CONSTRAINT CK_Designee_%1  CHECK (     ((DesigneeID IN (%2, %3)) AND (%1 IS NULL))  OR "
                        "((DesigneeID NOT IN (%2, %3)) AND (%1 IS NOT NULL)))")
      .arg(column)
      .arg(GeneralDesigneeID)
      .arg(SuspenseDesigneeID);
}

} // namespace

QString LockDesigneesSql() { return QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(LockKey); }

QStringList DesigneeTableSql()
{
  return {
      QStringLiteral(
          "CREATE TABLE Designee (\n"
          "  DesigneeID             integer      NOT NULL CONSTRAINT PK_Designee PRIMARY KEY,\n"
          "  ActiveDesigneeID       integer      NOT NULL CONSTRAINT FK_Designee_ActiveDesignee REFERENCES Designee (DesigneeID),\n"
          "  ContactID              integer      NOT NULL CONSTRAINT FK_Designee_ContactID REFERENCES Contact (ContactID),\n"
          "  RcCode                 citext       NULL     CONSTRAINT FK_Designee_RcCode REFERENCES Rc (Code)\n"
          "                                               CHECK (char_length(RcCode) <= 50),\n"
          "  DefaultDonationCoaCode citext       NULL     CONSTRAINT FK_Designee_DefaultDonationCoaCode REFERENCES Coa (Code)\n"
          "                                               CHECK (char_length(DefaultDonationCoaCode) <= 50),\n"
          "  AssessmentSchemeID     integer      NULL     CONSTRAINT FK_Designee_AssessmentSchemeID\n"
          "                                               REFERENCES AssessmentScheme (AssessmentSchemeID),\n"
          "  DesigneeTypeID         integer      NULL     CONSTRAINT FK_Designee_DesigneeTypeID REFERENCES DesigneeType (DesigneeTypeID),\n"
          "  GlobalDesigneeCode     varchar(50)  NOT NULL DEFAULT '',\n"
          "  Creator                varchar(128) NOT NULL DEFAULT session_user,\n"
          "  CreatedDate            timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,\n"
          "  Editor                 varchar(128) NOT NULL DEFAULT session_user,\n"
          "  LastUpdate             timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP\n"
          ")"),
      QStringLiteral("ALTER TABLE Designee  ADD CONSTRAINT CK_Designee_ContactID CHECK (ContactID = DesigneeID)"),
      AccountingDefaultCheck(QStringLiteral("RcCode")), AccountingDefaultCheck(QStringLiteral("DefaultDonationCoaCode")),
      AccountingDefaultCheck(QStringLiteral("AssessmentSchemeID")),
      QStringLiteral(
          "ALTER TABLE Designee  ADD CONSTRAINT CK_Designee_ActiveDesigneeID CHECK ((DesigneeID = %1) OR (ActiveDesigneeID <> %1))")
          .arg(GeneralDesigneeID),
      // Redirections are read by this column, and a delete checks it.
      QStringLiteral("CREATE INDEX IX_Designee_ActiveDesigneeID ON Designee (ActiveDesigneeID)")};
}

QStringList DesigneeTriggerSql()
{
  // After the statement's rows are written, each written row is checked as the designee
  // that points and as the designee pointed at; the lock makes a second writer wait until
  // the first commits, and then its check reads the first's rows.
  const QString check = QStringLiteral(
                            "CREATE FUNCTION Designee_Trigger() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
                            "BEGIN\n"
                            "  PERFORM pg_advisory_xact_lock(%1);\n"
                            "  -- Make sure that all Designees point to a Designee that points to itself\n"
                            "  IF NEW.ActiveDesigneeID <> NEW.DesigneeID AND (\n"
                            "       EXISTS (SELECT 1 FROM Designee A\n"
                            "               WHERE A.DesigneeID = NEW.ActiveDesigneeID AND A.ActiveDesigneeID <> A.DesigneeID)\n"
                            "    OR EXISTS (SELECT 1 FROM Designee D\n"
                            "               WHERE D.ActiveDesigneeID = NEW.DesigneeID AND D.DesigneeID <> NEW.DesigneeID)) THEN\n"
                            "    RAISE EXCEPTION USING MESSAGE = 'This action would cause a designee to point to an inactive designee.';\n"
                            "  END IF;\n"
                            "  RETURN NULL;\n"
                            "END\n"
                            "$body$")
                            .arg(LockKey);
  // Before a row is written: who wrote it and when.
  const QString stamp = QStringLiteral("CREATE FUNCTION Designee_Trigger_Stamp() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
                                       "BEGIN\n"
                                       "  ----------------------------------------------- AUTO UPDATES\n"
                                       "  NEW.Editor := session_user;\n"
                                       "  NEW.LastUpdate := LOCALTIMESTAMP;\n"
                                       "  ------------------------------------------- END AUTO UPDATES\n"
                                       "  RETURN NEW;\n"
                                       "END\n"
                                       "$body$");
  return {
      check, stamp,
      QStringLiteral("CREATE TRIGGER Designee_Trigger AFTER INSERT OR UPDATE ON Designee FOR EACH ROW EXECUTE FUNCTION Designee_Trigger()"),
      QStringLiteral("CREATE TRIGGER Designee_Trigger_Stamp BEFORE INSERT OR UPDATE ON Designee FOR EACH ROW"
                     " EXECUTE FUNCTION Designee_Trigger_Stamp()")};
}

void CreateDesigneeObjects(TVantoConnection &connection)
{
  QStringList statements = TVantoListTable::CreateTableSql(QStringLiteral("DesigneeType"));
  statements << DesigneeTableSql() << DesigneeTriggerSql();
  for (const QString &statement : statements)
    connection.ExecuteCommand(statement);
}

void InsertReservedDesignees(TVantoConnection &connection)
{
  // Passing $1 for all three columns makes each reserved designee point to itself and equal its
  // contact. That satisfies the ContactID check, and the trigger skips self-pointing rows. The
  // accounting defaults are left null, as the reserved checks require.
  for (int designeeID : {GeneralDesigneeID, SuspenseDesigneeID})
    connection.ExecuteCommand(QStringLiteral("INSERT INTO Designee (DesigneeID, ActiveDesigneeID, ContactID) VALUES ($1, $1, $1)"),
                              {designeeID});
}

} // namespace VantoDesigneeSchema
