/*
 * Runs the donor group and redirect actions against the test database, with scripted yes/no
 * answers. The main test is a case table. For each case the loop clears the test donors, builds
 * the starting rows, runs the action, and compares the resulting rows and the exact questions
 * asked. Other tests cover a server-side check refusal, a concurrent change by a second
 * connection, the rights and reserved-donor rules, and the group and picker exclusion lists.
 */
#include "DonorTestSupport.h"

#include "Donor/VantoDonorActions.h"
#include "Donor/VantoDonorScreens.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/TestSecurityManager.h"

namespace {

// The questions are compared verbatim. The "already related" texts break lines with "\n", while
// the redirect texts use "\r\n".
const QString AlreadyRelated2 = "This contact is already related to 2 other contacts.\n"
                                "Would you like to continue, allowing them to be related also?";
const QString AlreadyRelated1 = "This contact is already related to 1 other contacts.\n"
                                "Would you like to continue, allowing them to be related also?";
const QString RedirectedTo40 = "The Contact you have selected is redirected to Donor 40 (40).\r\n"
                               "To proceed, you would need to redirect to this Contact.\r\nWould you like to continue?";
const QString OneRedirectedTo10 = "There are 1 contacts redirected to Donor 10 (10).\r\n"
                                  "To proceed, these 1 contacts would need to be redirected as well.\r\nWould you like to continue?";

// The session grants Donor.ManageDonors. Tests that clear session.Allowed restore it before they
// need the right again.
class DonorActions : public DonorDatabase
{
protected:
  // Takes the connection as a parameter so one test can act as two users on two connections.
  TVantoDonorActions Actions(TVantoConnection &on, IVantoDonorPrompt &prompt) { return TVantoDonorActions(on, &prompt); }
  TestSecurityManager session{{"Donor.ManageDonors"}};
};

TEST_F(DonorActions, GroupAndRedirectCasesWithScriptedAnswers)
{
  // An empty after means the action must abort with EKivAbort and leave the rows exactly as they
  // were. For example, in the second question's refusal case, 10:10:10 stays unchanged.
  const struct {
    const char *what;
    QStringList before;
    std::function<void(TVantoDonorActions &)> action;
    QList<bool> answers;
    QStringList questions;
    QStringList after; // empty: as before
  } cases[] = {
      {"redirect A to B while C is redirected to A: both point at B, B stays active",
       {"10:10:10", "20:20:20", "30:10:10"},
       [](TVantoDonorActions &a) { a.Redirect(10, 20); },
       {true},
       {OneRedirectedTo10},
       {"10:20:10", "20:20:10", "30:20:10"}},
      {"redirect A to B while B is redirected to D: A points at D after the question",
       {"10:10:10", "20:40:40", "40:40:40"},
       [](TVantoDonorActions &a) { a.Redirect(10, 20); },
       {true, true},
       {AlreadyRelated1, RedirectedTo40},
       {"10:40:40", "20:40:40", "40:40:40"}},
      {"refusing the second question changes nothing",
       {"10:10:10", "20:40:40", "40:40:40"},
       [](TVantoDonorActions &a) { a.Redirect(10, 20); },
       {true, false},
       {AlreadyRelated1, RedirectedTo40},
       {}},
      {"redirect to a donor of another group joins that group first",
       {"10:10:10", "20:20:20", "30:30:20"},
       [](TVantoDonorActions &a) { a.Redirect(10, 20); },
       {true},
       {AlreadyRelated1},
       {"10:20:20", "20:20:20", "30:30:20"}},
      {"redirect to a contact that is no donor yet makes it a donor",
       {"10:10:10"},
       [](TVantoDonorActions &a) { a.Redirect(10, 60); },
       {},
       {},
       {"10:60:10", "60:60:10"}},
      {"relate a donor with two partners: all three move into the listed group",
       {"10:10:10", "50:50:10", "20:20:20", "30:30:20", "40:40:20"},
       [](TVantoDonorActions &a) { a.Relate(10, 30); },
       {true},
       {AlreadyRelated2},
       {"10:10:10", "20:20:10", "30:30:10", "40:40:10", "50:50:10"}},
      {"relate with the question refused",
       {"10:10:10", "20:20:20", "30:30:20", "40:40:20"},
       [](TVantoDonorActions &a) { a.Relate(10, 30); },
       {false},
       {AlreadyRelated2},
       {}},
      {"relate a lone donor to a lone donor: the current one becomes master",
       {"10:10:10", "20:20:20"},
       [](TVantoDonorActions &a) { a.Relate(10, 20); },
       {},
       {},
       {"10:10:10", "20:20:10"}},
      {"relate a lone donor to a group member: it joins that group",
       {"10:10:10", "20:20:20", "30:30:20"},
       [](TVantoDonorActions &a) { a.Relate(10, 30); },
       {true},
       {AlreadyRelated1},
       {"10:10:20", "20:20:20", "30:30:20"}},
      {"relate a contact that is no donor yet",
       {"10:10:10"},
       [](TVantoDonorActions &a) { a.Relate(10, 60); },
       {},
       {},
       {"10:10:10", "60:60:10"}},
      {"change the master: the whole group, redirected members too, follows",
       {"10:10:10", "20:20:10", "30:20:10"},
       [](TVantoDonorActions &a) { a.ChangeMaster(10, 20); },
       {},
       {},
       {"10:10:20", "20:20:20", "30:20:20"}},
      {"remove the master: the mastership moves to the current donor first",
       {"10:10:10", "20:20:10", "30:30:10"},
       [](TVantoDonorActions &a) { a.Remove(20, 10); },
       {},
       {},
       {"10:10:10", "20:20:20", "30:30:20"}},
      {"remove a member",
       {"10:10:10", "20:20:10", "30:30:10"},
       [](TVantoDonorActions &a) { a.Remove(10, 30); },
       {},
       {},
       {"10:10:10", "20:20:10", "30:30:30"}},
      {"remove all as master: the second row becomes master",
       {"10:10:10", "20:20:10", "30:30:10"},
       [](TVantoDonorActions &a) { a.RemoveAll(10); },
       {},
       {},
       {"10:10:10", "20:20:20", "30:30:20"}},
      {"re-activate a redirected donor",
       {"10:20:20", "20:20:20"},
       [](TVantoDonorActions &a) { a.Reactivate(10); },
       {},
       {},
       {"10:10:20", "20:20:20"}},
  };
  // Every test donor is first pointed at itself, because a donor that another row still points at
  // cannot be deleted.
  for (const auto &c : cases) {
    connection.ExecuteCommand("UPDATE Donor SET ActiveDonorID = DonorID, RelatedDonorID = DonorID WHERE DonorID >= 10");
    connection.ExecuteCommand("DELETE FROM Donor WHERE DonorID >= 10");
    SetDonors(c.before);
    // A fresh prompt for each case keeps answers and questions from carrying over.
    ScriptedDonorPrompt prompt;
    prompt.answers = c.answers;
    TVantoDonorActions actions = Actions(connection, prompt);
    // The rows are read back after SetDonors, so the abort branch compares against what is
    // actually stored.
    const QStringList before = Donors();
    if (c.after.isEmpty()) {
      EXPECT_THROW(c.action(actions), EKivAbort) << c.what;
      EXPECT_EQ(Donors(), before) << c.what;
    } else {
      c.action(actions);
      EXPECT_EQ(Donors(), c.after) << c.what;
    }
    // Checked in both branches: even a case with no expected questions fails if any question is
    // asked.
    EXPECT_EQ(prompt.questions, c.questions) << c.what;
  }
}

// Donor 2 is refused as an active donor by a check constraint. Both 10 and donor 2 itself are left
// unchanged afterwards.
TEST_F(DonorActions, RedirectToTheUnknownDonorIsRefusedByTheServerAndChangesNothing)
{
  SetDonors({"10:10:10"});
  ScriptedDonorPrompt prompt;
  TVantoDonorActions actions = Actions(connection, prompt);
  EXPECT_TRUE(ErrorOf([&] { actions.Redirect(10, 2); }).contains("ck_donor_activedonorid"));
  EXPECT_EQ(Donors(), QStringList({"10:10:10"}));
  EXPECT_EQ(Scalar("SELECT RelatedDonorID FROM Donor WHERE DonorID = 2").toInt(), 2);
}

// onQuestion runs the second user's redirect while the first is still waiting on its question. The
// first redirect then fails with the stale-data message, and only the second user's change
// (20:30:30) remains.
TEST_F(DonorActions, ARedirectReadBeforeAnotherUsersChangeIsRefusedWithAMessage)
{
  // The first user redirects 10 to 20 and is asked about 40; meanwhile a second user
  // redirects 20 to 30. Both together would leave 10 pointing at the redirected 20.
  SetDonors({"10:10:30", "20:20:30", "30:30:30", "40:10:30"});
  TVantoConnection second;
  db.Open(second);
  ScriptedDonorPrompt secondPrompt;
  ScriptedDonorPrompt firstPrompt;
  firstPrompt.answers = {true};
  firstPrompt.onQuestion = [&] { Actions(second, secondPrompt).Redirect(20, 30); };
  EXPECT_EQ(ErrorOf([&] { Actions(connection, firstPrompt).Redirect(10, 20); }),
            "These donors were changed by another user since they were read. Refresh the data and try again.");
  EXPECT_EQ(Donors(), QStringList({"10:10:30", "20:30:30", "30:30:30", "40:10:30"}));
}

// Reserved donor 1 and non-donor 60 cannot be changed, and relating from 1 aborts. Without the
// right, changes abort and creating a donor fails with a message. MakeDonor of an existing donor
// needs no right because it does nothing.
TEST_F(DonorActions, ActionsNeedTheRightAndAnOrdinaryDonor)
{
  SetDonors({"10:10:10", "20:20:20"});
  ScriptedDonorPrompt prompt;
  TVantoDonorActions actions = Actions(connection, prompt);
  EXPECT_FALSE(actions.CanChange(1));
  EXPECT_FALSE(actions.CanChange(60)); // no donor
  EXPECT_THROW(actions.Relate(1, 10), EKivAbort);
  session.Allowed.clear();
  TVantoDonorActions withoutRight = Actions(connection, prompt);
  EXPECT_FALSE(withoutRight.CanChange(10));
  EXPECT_THROW(withoutRight.Redirect(10, 20), EKivAbort);
  EXPECT_EQ(ErrorOf([&] { withoutRight.MakeDonor(60); }), "You do not have sufficient privileges to create a donor.");
  withoutRight.MakeDonor(10); // already a donor: nothing to do
  EXPECT_EQ(Donors(), QStringList({"10:10:10", "20:20:20"}));
  session.Allowed = {"Donor.ManageDonors"};
  // Donors() only lists ids from 10 on, so this only shows that MakeDonor(0) does not throw.
  actions.MakeDonor(0);
  actions.MakeDonor(60);
  EXPECT_EQ(Donors(), QStringList({"10:10:10", "20:20:20", "60:60:60"}));
}

// GroupOf lists the asked donor first and marks the master with *, and a donor with no group gives
// an empty list. Every exclusion list starts with 1 to 4 and the donor itself. Relate also
// excludes the whole group. Redirect excludes 30, which is both 40's active donor and its master,
// but not 10.
TEST_F(DonorActions, GroupListsTheCurrentDonorFirstAndPickersNeverOfferReservedContacts)
{
  SetDonors({"10:10:30", "20:20:20", "30:30:30", "40:30:30"});
  ScriptedDonorPrompt prompt;
  TVantoDonorActions actions = Actions(connection, prompt);
  QStringList rows;
  for (const TDonorGroupMember &member : actions.GroupOf(40))
    rows << QStringLiteral("%1 %2%3").arg(member.DonorID).arg(member.FileAs, member.IsMaster ? " *" : "");
  EXPECT_EQ(rows, QStringList({"40 Donor 40", "10 Donor 10", "30 Donor 30 *"}));
  EXPECT_TRUE(actions.GroupOf(20).isEmpty());
  EXPECT_EQ(actions.RelateExclusions(40), QList<int>({1, 2, 3, 4, 40, 10, 30}));
  EXPECT_EQ(actions.RelateExclusions(20), QList<int>({1, 2, 3, 4, 20}));
  EXPECT_EQ(actions.RedirectExclusions(40), QList<int>({1, 2, 3, 4, 40, 30}));
}

} // namespace
