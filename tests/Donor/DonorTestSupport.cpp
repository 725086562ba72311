/*
 * Builds the donor test data on top of the contact database. It provides named contacts, donor
 * rows written from "DonorID:ActiveDonorID:RelatedDonorID" strings, and a reader that returns rows
 * in that same format.
 */
#include "DonorTestSupport.h"

#include "KivVCL/KivQuery.h"

void DonorDatabase::SetUp()
{
  ContactDatabase::SetUp();
  for (int id = 10; id <= 60; id += 10)
    InsertContact(connection, id, {{"FileAs", QStringLiteral("Donor %1").arg(id)}});
}

// Each donor is first inserted pointing at itself, so no insert refers to a row that does not
// exist yet. For example, "30:10:10" goes in as 30:30:30, then gets RelatedDonorID 10 (part 2),
// then ActiveDonorID 10 (part 1).
void DonorDatabase::SetDonors(const QStringList &rows)
{
  for (const QString &row : rows)
    connection.ExecuteCommand("INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) VALUES ($1, $1, $1, $1)",
                              {row.section(':', 0, 0).toInt()});
  // The groups first, so that each redirection stays inside its group.
  for (const auto &[part, column] : {std::pair{2, "RelatedDonorID"}, std::pair{1, "ActiveDonorID"}})
    for (const QString &row : rows)
      connection.ExecuteCommand(QStringLiteral("UPDATE Donor SET %1 = $1 WHERE DonorID = $2").arg(QString::fromLatin1(column)),
                                {row.section(':', part, part).toInt(), row.section(':', 0, 0).toInt()});
}

// DonorID >= 10 leaves out the reserved donors below 10. Ordering by DonorID makes the result
// sorted whatever order SetDonors received.
QStringList DonorDatabase::Donors()
{
  QStringList rows;
  QueryStrings(connection,
               "SELECT DonorID || ':' || ActiveDonorID || ':' || RelatedDonorID FROM Donor WHERE DonorID >= 10 ORDER BY DonorID", rows);
  return rows;
}
