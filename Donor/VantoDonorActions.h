#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class IVantoDonorPrompt;
class TVantoConnection;

// One row of a donor's relation group as the donor tab lists it.
struct TDonorGroupMember {
  int DonorID = 0;
  QString FileAs;
  bool IsMaster = false;
};

// What a user does with donors: make a contact a donor, relate donors in groups, move the
// mastership, leave groups, redirect a donor's activity and re-activate it. Each changing
// action reads the groups it touches, asks its questions, then makes all of its changes
// in one transaction under the donors' lock, provided the groups are still as they were
// read (else nothing changes and the user is told to try again), and reports on the
// donors' change channel after the commit. A refused question or a donor the user may not
// change (no right, a reserved donor) aborts silently. The right is the session's
// (Shell/VantoSessionRights.h).
class TVantoDonorActions
{
public:
  TVantoDonorActions(TVantoConnection &connection, IVantoDonorPrompt *prompt);

  // Whether DonorID is one of the donors reserved for special use.
  static bool IsReserved(int donorID);

  bool IsDonor(int contactID);
  // Whether the user may change DonorID: the right, and a donor that is not reserved.
  bool CanChange(int donorID);
  // Adds the donor row of a contact that is no donor yet (nothing for 0 or a donor).
  void MakeDonor(int contactID);

  // The donors of DonorID's group, DonorID first, then by name; empty when it is alone.
  QList<TDonorGroupMember> GroupOf(int donorID);
  // The contacts the pickers leave out: for relating, the listed group (or DonorID alone);
  // for redirecting, DonorID and its active donor; always the reserved contacts.
  QList<int> RelateExclusions(int donorID);
  QList<int> RedirectExclusions(int donorID);

  // "Add...": brings the picked contact (made a donor) and its group into DonorID's group.
  void Relate(int donorID, int pickedContactID);
  // Makes NewMasterID, a member of DonorID's group, its master.
  void ChangeMaster(int donorID, int newMasterID);
  // "Remove": takes SelectedID out of DonorID's group (the mastership moves first if needed).
  void Remove(int donorID, int selectedID);
  // "Remove All": DonorID leaves its group.
  void RemoveAll(int donorID);
  void Reactivate(int donorID);
  // "Redirect activity...": DonorID and the donors redirected to it point at the picked
  // contact's active donor, after the groups are related if needed.
  void Redirect(int donorID, int targetContactID);

private:
  struct TDonorState {
    int DonorID = 0;
    int ActiveDonorID = 0;
    int RelatedDonorID = 0;
    bool Exists = false;
  };
  TDonorState StateOf(int donorID);
  int CountRelatedTo(int relatedDonorID);
  QString FileAsOf(int contactID);
  // The rows of the groups of Donors, as text, to tell whether another user changed them.
  QStringList GroupsState(const QList<int> &donorIDs);
  void CheckChangeable(int donorID);
  void Ask(const QString &question);
  // Runs Changes in one transaction under the donors' lock once the groups of Donors are
  // still as State read them, then reports the change.
  void Apply(const QList<int> &donorIDs, const QStringList &state, const std::function<void()> &changes);
  // The plan of relating Picked to DonorID: asks the question, answers the change to make.
  std::function<void()> PlanRelate(const TDonorState &donor, const TDonorState &picked);
  void SetRelatedOfGroup(int fromRelatedID, int toRelatedID);
  void SetRelatedOfDonor(int donorID, int relatedID);

  TVantoConnection &fConnection;
  IVantoDonorPrompt *fPrompt;
};
