/*
 * Backs the New Designee dialog with plain functions over a connection. ExistingDesigneeIDs feeds
 * the contact picker, ProposeDefaults fills the scheme and COA from the connection's staff or
 * non-staff settings, IsComplete decides whether OK is allowed, and Insert writes the row. A
 * designee's ID is its contact's ID, so a contact can become a designee at most once, and Insert
 * checks this with CheckNotDesignee before it appends anything.
 */
#include "Designee/VantoNewDesignee.h"

#include "Data/VantoConnection.h"
#include "Designee/VantoDesigneeRules.h"
#include "Designee/VantoDesigneeTable.h"
#include "KivVCL/KivQuery.h"

namespace VantoNewDesignee {

void CheckNotDesignee(TVantoConnection &connection, int contactID)
{
  if (VantoDesigneeRules::IsDesignee(connection, contactID))
    throw EKivError(QStringLiteral("Internal Error: Contact is already a designee."));
}

QList<int> ExistingDesigneeIDs(TVantoConnection &connection)
{
  return QueryIntArray(connection, QStringLiteral("SELECT DesigneeID FROM Designee"));
}

void ProposeDefaults(TVantoConnection &connection, TNewDesigneeValues &values)
{
  // The true passed here is the fallback when the query yields no value, so an unknown contact
  // counts as an organisation and gets the non-staff defaults.
  const bool individual = !QueryOptionalValue(connection, QStringLiteral("SELECT IsOrganization FROM Contact WHERE ContactID = $1"), true,
                                              {values.ContactID})
                               .toBool();
  values.AssessmentSchemeID = connection.GetIntProp(individual ? vpDefaultStaffAssessmentSchemeID : vpDefaultNonStaffAssessmentSchemeID);
  values.DefaultDonationCoaCode = connection.GetStrProp(individual ? vpDefaultStaffDonationCoa : vpDefaultNonStaffDonationCoa);
}

bool IsComplete(const TNewDesigneeValues &values)
{
  // Type and global code may stay empty. A default left unset on the settings page arrives as 0 or
  // an empty code, so OK stays disabled until the user chooses one.
  return values.ContactID != 0 && !values.RcCode.isEmpty() && !values.DefaultDonationCoaCode.isEmpty() && values.AssessmentSchemeID != 0;
}

void Insert(TVantoConnection &connection, const TNewDesigneeValues &values)
{
  // Checked first so that a duplicate fails before any row is appended.
  CheckNotDesignee(connection, values.ContactID);
  TVantoDesigneeTable table;
  table.SetConnection(&connection);
  // Only the columns are needed for appending, so the WHERE loads just DesigneeID 0 instead of the
  // whole table.
  table.SetCommandText(QStringLiteral("SELECT * FROM Designee WHERE DesigneeID = 0"));
  table.Open();
  table.Append();
  // DesigneeID and ActiveDesigneeID both take the contact ID. A row that points at itself is
  // active, which is the test RedirectTargetSql uses.
  table.SetID(values.ContactID);
  table.SetActiveDesigneeID(values.ContactID);
  table.FieldByName(QStringLiteral("ContactID")).SetValue(values.ContactID);
  table.SetRcCode(values.RcCode);
  table.SetDefaultDonationCoaCode(values.DefaultDonationCoaCode);
  table.SetAssessmentSchemeID(values.AssessmentSchemeID);
  table.SetDesigneeTypeID(values.DesigneeTypeID);
  table.SetGlobalDesigneeCode(values.GlobalDesigneeCode);
  table.Post();
}

} // namespace VantoNewDesignee
