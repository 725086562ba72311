#pragma once

#include <QList>
#include <QString>

class TVantoConnection;

// The values of a new designee as the "New Designee" dialog collects them.
struct TNewDesigneeValues {
  int ContactID = 0;
  QString RcCode;
  QString DefaultDonationCoaCode;
  int AssessmentSchemeID = 0;
  int DesigneeTypeID = 0; // 0: no type
  QString GlobalDesigneeCode;
};

// The rules of the "New Designee" dialog.
namespace VantoNewDesignee {

// Fails when the contact is a designee already.
void CheckNotDesignee(TVantoConnection &connection, int contactID);
// The contacts the picker leaves out: every designee.
QList<int> ExistingDesigneeIDs(TVantoConnection &connection);
// The scheme and COA proposed for the contact: the staff defaults for an individual, the
// non-staff defaults for an organisation.
void ProposeDefaults(TVantoConnection &connection, TNewDesigneeValues &values);
// Whether OK may be pressed: a contact, an RC, a COA and a scheme are chosen.
bool IsComplete(const TNewDesigneeValues &values);
// Adds the designee, active, with the chosen values.
void Insert(TVantoConnection &connection, const TNewDesigneeValues &values);

} // namespace VantoNewDesignee
