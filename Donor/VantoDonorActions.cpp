/*
 * Carries out the donor tab's actions on the Donor table over one connection. The read helpers
 * (StateOf, GroupOf, CountRelatedTo, FileAsOf) query the current rows. Each changing action checks
 * that the user may change the donor, then reads the states it needs and a snapshot from
 * GroupsState, and asks its questions through the prompt. Only then does it hand its updates to
 * Apply as a closure. Apply compares a fresh snapshot with the earlier one under the lock before
 * it runs the closure. PlanRelate and the SetRelated helpers hold the relating logic that Relate
 * and Redirect share.
 */
#include "Donor/VantoDonorActions.h"

#include "Contact/VantoContactColumns.h"
#include "Data/VantoConnection.h"
#include "Donor/VantoDonorPrompt.h"
#include "Donor/VantoDonorSchema.h"
#include "Donor/VantoDonorScreens.h"
#include "Donor/VantoDonorTable.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"
#include "Shell/VantoSessionRights.h"

#include <QObject>

namespace {

// The server's text of an integer array parameter.
QString IntArray(const QList<int> &ids)
{
  // Joins the IDs in braces with commas. For example, {3, 8} gives "{3,8}" and an empty list gives
  // "{}", which GroupsState casts to integer[].
  QStringList texts;
  for (int id : ids)
    texts << QString::number(id);
  return QStringLiteral("{") + texts.join(QLatin1Char(',')) + QStringLiteral("}");
}

// Four contacts, while IsReserved tests only two; both exclusion lists start from these four.
QList<int> ReservedContacts()
{
  return {VantoContactColumns::AnonymousDonorID, VantoContactColumns::UnknownDonorID, VantoContactColumns::GeneralDesigneeID,
          VantoContactColumns::SuspenseDesigneeID};
}

} // namespace

TVantoDonorActions::TVantoDonorActions(TVantoConnection &connection, IVantoDonorPrompt *prompt) : fConnection(connection), fPrompt(prompt)
{}

bool TVantoDonorActions::IsReserved(int donorID)
{
  return donorID == VantoContactColumns::AnonymousDonorID || donorID == VantoContactColumns::UnknownDonorID;
}

bool TVantoDonorActions::IsDonor(int contactID)
{
  return QueryOneValue(fConnection, QStringLiteral("SELECT COUNT(*) FROM Donor WHERE DonorID = $1"), {contactID}).toInt() > 0;
}

bool TVantoDonorActions::CanChange(int donorID)
{
  // The session right and the reserved test come before IsDonor, so the query runs only when both
  // pass.
  return SessionAllowsScreen(VantoDonorScreens::ManageDonors) && !IsReserved(donorID) && IsDonor(donorID);
}

void TVantoDonorActions::MakeDonor(int contactID)
{
  // 0 means no contact, and an existing donor needs nothing, so the right is demanded only when a
  // row is really added.
  if (contactID == 0 || IsDonor(contactID))
    return;
  if (!SessionAllowsScreen(VantoDonorScreens::ManageDonors))
    throw EKivError(QObject::tr("You do not have sufficient privileges to create a donor."));
  TVantoDonorTable table;
  table.SetConnection(&fConnection);
  // The query is only there to open the table's fields; ActiveDonorID and RelatedDonorID are left
  // unset for the table's BeforePost to fill with the ID.
  table.SetCommandText(QStringLiteral("SELECT * FROM Donor WHERE DonorID = 0"));
  table.Open();
  table.Append();
  table.SetID(contactID);
  table.FieldByName(QStringLiteral("ContactID")).SetValue(contactID);
  table.Post();
}

QList<TDonorGroupMember> TVantoDonorActions::GroupOf(int donorID)
{
  const TDonorState donor = StateOf(donorID);
  if (!donor.Exists)
    return {};
  // ORDER BY puts DonorID itself first (false sorts before true), then the others by name. Remove
  // and RemoveAll rely on this order when they take at(1) as the next member.
  const PgResult rows = fConnection.Pg().Exec(
      QStringLiteral("SELECT D.DonorID, P.FileAs FROM Donor D INNER JOIN Contact P ON D.ContactID  = P.ContactID"
                     " WHERE D.RelatedDonorID = $1 ORDER BY D.DonorID <> $2, P.FileAs, D.DonorID"),
      {donor.RelatedDonorID, donorID});
  // A group of one is the donor alone, which is reported as empty.
  if (rows.RowCount() <= 1)
    return {};
  QList<TDonorGroupMember> members;
  for (int row = 0; row < rows.RowCount(); ++row) {
    TDonorGroupMember member;
    member.DonorID = rows.Value(row, 0).toInt();
    member.FileAs = rows.Text(row, 1);
    // The master is the member that every row relates to; in a group related to 5, member 5 is
    // flagged.
    member.IsMaster = member.DonorID == donor.RelatedDonorID;
    members << member;
  }
  return members;
}

QList<int> TVantoDonorActions::RelateExclusions(int donorID)
{
  QList<int> excluded = ReservedContacts();
  const QList<TDonorGroupMember> group = GroupOf(donorID);
  // A donor that is alone has an empty group, so it is added by hand; otherwise it is already
  // among the members.
  if (group.isEmpty())
    excluded << donorID;
  for (const TDonorGroupMember &member : group)
    excluded << member.DonorID;
  return excluded;
}

// ActiveDonorID equals DonorID when the donor is not redirected, so the same ID may appear twice.
QList<int> TVantoDonorActions::RedirectExclusions(int donorID) { return ReservedContacts() << donorID << StateOf(donorID).ActiveDonorID; }

void TVantoDonorActions::Relate(int donorID, int pickedContactID)
{
  CheckChangeable(donorID);
  const TDonorState donor = StateOf(donorID);
  const TDonorState picked = StateOf(pickedContactID);
  // A picked contact that is not a donor yet gets its own ID as RelatedDonorID from StateOf, so it
  // never matches the donor's group here.
  if (pickedContactID == 0 || (picked.Exists && picked.RelatedDonorID == donor.RelatedDonorID))
    return;
  // The snapshot and the plan, with its question, are taken before Apply, so no transaction is
  // open while the user answers. Apply then rejects the change if the rows moved in the meantime.
  const QStringList state = GroupsState({donorID, pickedContactID});
  const std::function<void()> relate = PlanRelate(donor, picked);
  Apply({donorID, pickedContactID}, state, [&] {
    // The picked contact needs a donor row before the relate updates it; otherwise
    // SetRelatedOfDonor would touch no row and fail.
    MakeDonor(pickedContactID);
    relate();
  });
}

void TVantoDonorActions::ChangeMaster(int donorID, int newMasterID)
{
  CheckChangeable(donorID);
  const TDonorState donor = StateOf(donorID);
  const TDonorState master = StateOf(newMasterID);
  // Nothing is done unless the new master is a donor of the same group and not already its master.
  if (!master.Exists || master.RelatedDonorID != donor.RelatedDonorID || newMasterID == donor.RelatedDonorID)
    return;
  // Every row related to the old master, the old master's own row included, now relates to the new
  // one.
  Apply({donorID}, GroupsState({donorID}), [&] { SetRelatedOfGroup(donor.RelatedDonorID, newMasterID); });
}

void TVantoDonorActions::Remove(int donorID, int selectedID)
{
  CheckChangeable(donorID);
  const QList<TDonorGroupMember> group = GroupOf(donorID);
  // SelectedID must be listed in the group; a donor that is alone has an empty group and always
  // returns here.
  if (std::none_of(group.cbegin(), group.cend(), [&](const TDonorGroupMember &member) { return member.DonorID == selectedID; }))
    return;
  const int masterID = StateOf(donorID).RelatedDonorID;
  Apply({donorID}, GroupsState({donorID}), [&] {
    // When the master leaves, the group first moves to a new master: DonorID, or the member listed
    // after it when DonorID is the one leaving. For example, with group {5 master, 7, 9}, DonorID
    // 7 and SelectedID 5, all rows go to 7, then 5 relates to itself, which leaves {7, 9} under 7.
    if (selectedID == masterID)
      SetRelatedOfGroup(masterID, selectedID != donorID ? donorID : group.at(1).DonorID);
    SetRelatedOfDonor(selectedID, selectedID);
  });
}

void TVantoDonorActions::RemoveAll(int donorID)
{
  CheckChangeable(donorID);
  const QList<TDonorGroupMember> group = GroupOf(donorID);
  if (group.isEmpty())
    return;
  const int masterID = StateOf(donorID).RelatedDonorID;
  Apply({donorID}, GroupsState({donorID}), [&] {
    if (donorID == masterID)
      SetRelatedOfGroup(masterID, group.at(1).DonorID);
    SetRelatedOfDonor(donorID, donorID);
  });
}

void TVantoDonorActions::Reactivate(int donorID)
{
  CheckChangeable(donorID);
  // A donor whose active donor is itself is not redirected, so there is nothing to reactivate.
  if (StateOf(donorID).ActiveDonorID == donorID)
    return;
  Apply({donorID}, GroupsState({donorID}),
        [&] { fConnection.ExecuteCommand(QStringLiteral("UPDATE Donor SET ActiveDonorID = DonorID WHERE DonorID = $1"), {donorID}); });
}

void TVantoDonorActions::Redirect(int donorID, int targetContactID)
{
  CheckChangeable(donorID);
  if (targetContactID == 0 || targetContactID == donorID)
    return;
  const TDonorState donor = StateOf(donorID);
  const TDonorState target = StateOf(targetContactID);
  const QStringList state = GroupsState({donorID, targetContactID});
  std::function<void()> relate;
  // The trigger requires a donor and its active donor to share RelatedDonorID, so differing groups
  // are related first, inside Apply and before the redirect.
  if (target.RelatedDonorID != donor.RelatedDonorID)
    relate = PlanRelate(donor, target);
  // The redirect goes to the target's own active donor, so no chain forms: if the target points at
  // 12, DonorID ends up at 12 once the user agrees. A target that is not a donor yet counts as
  // active on itself.
  const int activeID = target.ActiveDonorID;
  if (activeID != targetContactID)
    Ask(KivFormat(QObject::tr("The Contact you have selected is redirected to %s (%d).\r\nTo proceed, you would need to redirect to this "
                              "Contact.\r\nWould you like to continue?"),
                  {FileAsOf(activeID), activeID}));
  // The donors already redirected to DonorID, DonorID itself excluded, would otherwise point at an
  // inactive donor, so they move with it.
  const int redirected = QueryOneValue(fConnection,
                                       QStringLiteral("SELECT COUNT(*) FROM Donor WHERE (ActiveDonorID = $1) AND (DonorID <> $1)"),
                                       {donorID})
                             .toInt();
  if (redirected > 0)
    Ask(KivFormat(QObject::tr("There are %d contacts redirected to %s (%d).\r\nTo proceed, these %d contacts would need to be redirected "
                              "as well.\r\nWould you like to continue?"),
                  {redirected, FileAsOf(donorID), donorID, redirected}));
  Apply({donorID, targetContactID}, state, [&] {
    MakeDonor(targetContactID);
    if (relate)
      relate();
    fConnection.ExecuteCommand(QStringLiteral("UPDATE Donor SET ActiveDonorID = $1 WHERE (ActiveDonorID = $2)  OR (DonorID = $2)"),
                               {activeID, donorID});
  });
}

TVantoDonorActions::TDonorState TVantoDonorActions::StateOf(int donorID)
{
  TDonorState state;
  // Without a row, the state points at itself with Exists false, so a contact that is not a donor
  // reads as alone and active.
  state.DonorID = state.ActiveDonorID = state.RelatedDonorID = donorID;
  const PgResult row = fConnection.Pg().Exec(QStringLiteral("SELECT ActiveDonorID, RelatedDonorID FROM Donor WHERE DonorID = $1"),
                                             {donorID});
  if (row.RowCount() == 1) {
    state.Exists = true;
    state.ActiveDonorID = row.Value(0, 0).toInt();
    state.RelatedDonorID = row.Value(0, 1).toInt();
  }
  return state;
}

int TVantoDonorActions::CountRelatedTo(int relatedDonorID)
{
  return QueryOneValue(fConnection, QStringLiteral("SELECT COUNT(*) FROM Donor WHERE RelatedDonorID = $1"), {relatedDonorID}).toInt();
}

QString TVantoDonorActions::FileAsOf(int contactID)
{
  return QueryOptionalValue(fConnection, QStringLiteral("SELECT FileAs FROM Contact WHERE ContactID = $1"), QString(), {contactID})
      .toString();
}

QStringList TVantoDonorActions::GroupsState(const QList<int> &donorIDs)
{
  QStringList rows;
  // Each row is "DonorID:ActiveDonorID:RelatedDonorID", for the listed donors and every member of
  // their groups. The rows are sorted by DonorID, so two reads of unchanged rows compare equal.
  QueryStrings(fConnection,
               QStringLiteral("SELECT DonorID || ':' || ActiveDonorID || ':' || RelatedDonorID FROM Donor"
                              " WHERE DonorID = ANY($1::integer[])"
                              " OR RelatedDonorID IN (SELECT RelatedDonorID FROM Donor WHERE DonorID = ANY($1::integer[]))"
                              " ORDER BY DonorID"),
               rows, {IntArray(donorIDs)});
  return rows;
}

void TVantoDonorActions::CheckChangeable(int donorID)
{
  if (!CanChange(donorID))
    throw EKivAbort();
}

void TVantoDonorActions::Ask(const QString &question)
{
  // A missing prompt counts as No. Either way the action stops before Apply, so nothing has been
  // written.
  if (!fPrompt || !fPrompt->Confirm(question))
    throw EKivAbort();
}

void TVantoDonorActions::Apply(const QList<int> &donorIDs, const QStringList &state, const std::function<void()> &changes)
{
  {
    // The block ends with the transaction, so DataChanged below runs only after Commit; a throw
    // inside leaves the block before Commit.
    PgTransaction transaction(fConnection.Pg());
    // The lock is taken before the snapshot is read again, so no other writer can change the
    // groups between the comparison and the changes.
    fConnection.ExecuteCommand(VantoDonorSchema::LockDonorsSql());
    if (GroupsState(donorIDs) != state)
      throw EKivError(QObject::tr("These donors were changed by another user since they were read. Refresh the data and try again."));
    changes();
    transaction.Commit();
  }
  fConnection.DataChanged(tiDonor, nullptr);
}

std::function<void()> TVantoDonorActions::PlanRelate(const TDonorState &donor, const TDonorState &picked)
{
  // A picked contact that is not a donor yet forms a group of one. The question counts the others,
  // so a group of 4 gives 3.
  const int pickedGroupSize = picked.Exists ? CountRelatedTo(picked.RelatedDonorID) : 1;
  if (pickedGroupSize > 1)
    Ask(KivFormat(QObject::tr("This contact is already related to %d other contacts.\nWould you like to continue, allowing them to be "
                              "related also?"),
                  {pickedGroupSize - 1}));
  // The current donor's group is listed: the picked donor's whole group moves into it.
  if (CountRelatedTo(donor.RelatedDonorID) > 1)
    return [this, donor, picked] { SetRelatedOfGroup(picked.RelatedDonorID, donor.RelatedDonorID); };
  // The picked donor is alone: it joins the current donor, who becomes the master.
  if (pickedGroupSize == 1)
    return [this, donor, picked] { SetRelatedOfDonor(picked.DonorID, donor.DonorID); };
  // The current donor is alone: it joins the picked donor's group.
  return [this, donor, picked] { SetRelatedOfDonor(donor.DonorID, picked.RelatedDonorID); };
}

void TVantoDonorActions::SetRelatedOfGroup(int fromRelatedID, int toRelatedID)
{
  // Moves a whole group, the master's row included; the number of rows touched is not checked.
  fConnection.ExecuteCommand(QStringLiteral("UPDATE Donor SET RelatedDonorID = $1 WHERE RelatedDonorID = $2"),
                             {toRelatedID, fromRelatedID});
}

void TVantoDonorActions::SetRelatedOfDonor(int donorID, int relatedID)
{
  // Unlike SetRelatedOfGroup, an update that touches no row (DonorID is not a donor) throws.
  if (fConnection.ExecuteCommand(QStringLiteral("UPDATE Donor SET RelatedDonorID = $1 WHERE DonorID = $2"), {relatedID, donorID}) == 0)
    throw EKivError(KivFormat(QStringLiteral("Internal Error: Could not set ContactID(%d).RelatedDonorID to %d."), {donorID, relatedID}));
}
