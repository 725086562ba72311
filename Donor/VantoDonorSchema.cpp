/*
 * Builds the SQL text of the Donor objects and runs it on a connection. Each donor row carries two
 * pointers, ActiveDonorID for redirection and RelatedDonorID for grouping. The checks and the
 * trigger keep both pointers one level deep and consistent with each other. One advisory lock key,
 * shared by LockDonorsSql and the trigger, makes writers take turns. CreateDonorObjects runs the
 * statements table first, then the trigger and the view; InsertReservedDonors is a separate, later
 * step.
 */
#include "Donor/VantoDonorSchema.h"

#include "Contact/VantoContactColumns.h"
#include "Data/VantoConnection.h"

namespace VantoDonorSchema {

namespace {

// A donor of the reserved number may be pointed at by nobody.
QString ReservedTargetCheck(const QString &column)
{
  // The unknown donor's own row may hold its number in Column, while every other row must hold
  // something else, so no donor can relate to it or be redirected to it.
  return QStringLiteral("ALTER TABLE Donor  ADD CONSTRAINT CK_Donor_%1 CHECK ((DonorID = %2) OR (%1 <> %2))")
      .arg(column)
      .arg(VantoContactColumns::UnknownDonorID);
}

// hashtext of one fixed name gives the single key that both LockDonorsSql and the trigger lock on.
// pg_advisory_xact_lock holds it until the transaction ends.
const QString LockKey = QStringLiteral("hashtext('Vanto.Donor')");

} // namespace

QString LockDonorsSql() { return QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(LockKey); }

QStringList DonorTableSql()
{
  // ContactID must equal DonorID, and both pointer columns reference Donor itself, so every
  // pointer names an existing donor.
  return {QStringLiteral("CREATE TABLE Donor (\n"
                         "  DonorID         integer     NOT NULL CONSTRAINT PK_Donor PRIMARY KEY,\n"
                         "  ContactID       integer     NOT NULL CONSTRAINT FK_Donor_ContactID REFERENCES Contact (ContactID),\n"
                         "  ActiveDonorID   integer     NOT NULL CONSTRAINT FK_Donor_ActiveDonor REFERENCES Donor (DonorID),\n"
                         "  RelatedDonorID  integer     NOT NULL CONSTRAINT FK_Donor_RelatedDonor REFERENCES Donor (DonorID),\n"
                         "  GlobalDonorCode varchar(50) NOT NULL DEFAULT ''\n"
                         ")"),
          QStringLiteral("ALTER TABLE Donor  ADD CONSTRAINT CK_Donor_ContactID CHECK (ContactID = DonorID)"),
          ReservedTargetCheck(QStringLiteral("ActiveDonorID")), ReservedTargetCheck(QStringLiteral("RelatedDonorID")),
          // The groups and redirections are read by these columns, and a delete checks them.
          QStringLiteral("CREATE INDEX IX_Donor_ActiveDonorID ON Donor (ActiveDonorID)"),
          QStringLiteral("CREATE INDEX IX_Donor_RelatedDonorID ON Donor (RelatedDonorID)")};
}

// The trigger also takes the lock itself, so a writer that skips LockDonorsSql, such as
// MakeDonor's table post outside Apply or InsertReservedDonors, still waits its turn.
QStringList DonorTriggerSql()
{
  // After the statement's rows are written, each written row is checked as the donor that
  // points and as the donor pointed at. The lock makes a second writer wait until the
  // first commits, and then its checks read the first's rows.
  const QString check =
      QStringLiteral(
          "CREATE FUNCTION Donor_Trigger() RETURNS trigger LANGUAGE plpgsql AS $body$\n"
          "BEGIN\n"
          "  PERFORM pg_advisory_xact_lock(%1);\n"
          "  -- Make sure that all donors point to a donor that points to itself\n"
          "  IF NEW.ActiveDonorID <> NEW.DonorID AND (\n"
          "       EXISTS (SELECT 1 FROM Donor A WHERE A.DonorID = NEW.ActiveDonorID AND A.ActiveDonorID <> A.DonorID)\n"
          "    OR EXISTS (SELECT 1 FROM Donor D WHERE D.ActiveDonorID = NEW.DonorID AND D.DonorID <> NEW.DonorID)) THEN\n"
          "    RAISE EXCEPTION USING MESSAGE = 'This action would cause a donor to point to an inactive donor.';\n"
          "  END IF;\n"
          "  -- Make sure that all donors relate to a donor that relates to itself\n"
          "  IF NEW.RelatedDonorID <> NEW.DonorID AND (\n"
          "       EXISTS (SELECT 1 FROM Donor R WHERE R.DonorID = NEW.RelatedDonorID AND R.RelatedDonorID <> R.DonorID)\n"
          "    OR EXISTS (SELECT 1 FROM Donor D WHERE D.RelatedDonorID = NEW.DonorID AND D.DonorID <> NEW.DonorID)) THEN\n"
          "    RAISE EXCEPTION USING MESSAGE = 'This action would cause a donor to be indirectly related to another donor';\n"
          "  END IF;\n"
          "  -- Make sure that all donors who point to another, relate to the same as their pointed donor\n"
          "  IF EXISTS (SELECT 1 FROM Donor A WHERE A.DonorID = NEW.ActiveDonorID AND A.RelatedDonorID <> NEW.RelatedDonorID)\n"
          "    OR EXISTS (SELECT 1 FROM Donor D WHERE D.ActiveDonorID = NEW.DonorID AND D.RelatedDonorID <> NEW.RelatedDonorID) THEN\n"
          "    RAISE EXCEPTION USING MESSAGE = 'This action would cause a donor to not be related to the donor they are pointed to.';\n"
          "  END IF;\n"
          "  RETURN NULL;\n"
          "END\n"
          "$body$")
          .arg(LockKey);
  // A deleted row has nothing left to check: the foreign keys keep anyone from pointing at it.
  return {check,
          QStringLiteral("CREATE TRIGGER Donor_Trigger AFTER INSERT OR UPDATE ON Donor FOR EACH ROW EXECUTE FUNCTION Donor_Trigger()")};
}

QString DonorViewSql()
{
  return QStringLiteral("CREATE VIEW DonorView AS SELECT D.DonorID, D.ActiveDonorID, D.RelatedDonorID, C.*\n"
                        "FROM Donor D INNER JOIN ContactView C ON D.ContactID = C.ContactID");
}

void CreateDonorObjects(TVantoConnection &connection)
{
  QStringList statements = DonorTableSql();
  statements << DonorTriggerSql() << DonorViewSql();
  // The trigger's function reads Donor and the view joins it, so the table statements have to run
  // first.
  for (const QString &statement : statements)
    connection.ExecuteCommand(statement);
}

void InsertReservedDonors(TVantoConnection &connection)
{
  // Each reserved row points at itself in both columns, which passes the trigger's rules and the
  // checks. The contacts with these IDs must already exist for the ContactID foreign key.
  for (int donorID : {VantoContactColumns::AnonymousDonorID, VantoContactColumns::UnknownDonorID})
    connection.ExecuteCommand(
        QStringLiteral("INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) VALUES ($1, $1, $1, $1)"), {donorID});
}

} // namespace VantoDonorSchema
