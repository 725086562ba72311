/*
 * Tests how TKivDataChangeNotifier passes data changes between notifiers that share a channel and
 * a TKivLinkedAdoConnection. The ChangeChannels fixture owns a connection and a list of notifiers.
 * Every notifier logs "name:event" into one shared list, so each test states the order of
 * deliveries by comparing that log. Assigning a connection counts as a connection change, which is
 * why tests clear the log after adding notifiers.
 */
#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/KivLinkedAdoConnection.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>

namespace {

// Notifiers that write what they hear into one shared log, "name:event".
class ChangeChannels : public ::testing::Test
{
protected:
  // The channel is set before the connection, and the handlers are installed before it too, so the
  // connection change caused by SetKivConnection is already logged.
  TKivDataChangeNotifier &Add(const QString &name, int channel, TKivLinkedAdoConnection *on)
  {
    auto notifier = std::make_unique<TKivDataChangeNotifier>();
    notifier->SetChannel(channel);
    notifier->OnDataChange = [this, name](TKivDataChangeNotifier *) { log << name + QStringLiteral(":data"); };
    notifier->OnConnectionChange = [this, name](TKivLinkedAdoConnection *c) {
      log << name + (!c ? QStringLiteral(":none") : c->Connected() ? QStringLiteral(":open") : QStringLiteral(":closed"));
    };
    notifier->SetKivConnection(on);
    notifiers.push_back(std::move(notifier));
    return *notifiers.back();
  }

  TVantoConnection connection;
  // Heap-allocated, so a reference returned by Add stays valid when the vector grows. Declared
  // after connection, so every notifier is destroyed before it.
  std::vector<std::unique_ptr<TKivDataChangeNotifier>> notifiers;
  QStringList log;
};

TEST_F(ChangeChannels, ChangeReachesTheOtherNotifiersOfTheChannelNewestFirst)
{
  TKivDataChangeNotifier &a = Add("a", 7, &connection);
  Add("b", 7, &connection);
  Add("c", 8, &connection);
  Add("d", 7, &connection);
  log.clear();
  // The sender itself and the notifier on channel 8 hear nothing. The two others hear the change,
  // newest first.
  a.DataChanged();
  EXPECT_EQ(log, QStringList({"d:data", "b:data"}));
}

TEST_F(ChangeChannels, NestedBracketsCollapseIntoOneEventAtTheOutermostEnd)
{
  TKivDataChangeNotifier &writer = Add("w", 5, &connection);
  Add("x", 5, &connection);
  Add("y", 5, &connection);
  log.clear();

  writer.BeginUpdate();
  writer.DataChanged();
  writer.BeginUpdate();
  writer.DataChanged();
  writer.DataChanged();
  writer.EndUpdate();
  EXPECT_TRUE(log.isEmpty());
  EXPECT_TRUE(writer.IsUpdating());
  writer.EndUpdate();
  // Three DataChanged calls inside nested brackets give each listener one event, sent only when
  // the outermost EndUpdate brings the count back to zero.
  EXPECT_EQ(log, QStringList({"y:data", "x:data"}));
  EXPECT_FALSE(writer.IsUpdating());

  // WasChanged holds until the next bracket that starts from zero.
  EXPECT_TRUE(writer.WasChanged());
  writer.BeginUpdate();
  EXPECT_FALSE(writer.WasChanged());
  writer.EndUpdate();
  EXPECT_FALSE(writer.WasChanged());
  // The empty bracket sent no event, so the log still holds only the two earlier entries.
  EXPECT_EQ(log.size(), 2);
}

TEST_F(ChangeChannels, ChannelZeroHearsConnectionChangesOnly)
{
  TestDatabase db;
  TKivDataChangeNotifier &none = Add("n", 0, &connection);
  Add("m", 0, &connection);
  log.clear();
  // On channel 0, brackets and DataChanged do nothing: no count is kept, no change is recorded and
  // no event is sent.
  none.BeginUpdate();
  none.DataChanged();
  none.EndUpdate();
  EXPECT_FALSE(none.IsUpdating());
  EXPECT_FALSE(none.WasChanged());
  EXPECT_TRUE(log.isEmpty());

  db.Open(connection);
  connection.Close();
  // Opening and closing the connection still reach both notifiers, newest first.
  EXPECT_EQ(log, QStringList({"m:open", "n:open", "m:closed", "n:closed"}));
}

TEST_F(ChangeChannels, AssigningAConnectionIsAConnectionChange)
{
  TKivDataChangeNotifier &n = Add("n", 3, nullptr);
  TVantoConnection other;
  n.SetKivConnection(&other);
  n.SetKivConnection(&connection);
  // The first entry comes from Add passing nullptr. Each later assignment reports the new
  // connection's state, and both connections are closed.
  EXPECT_EQ(log, QStringList({"n:none", "n:closed", "n:closed"}));
  TKivDataChangeNotifier &o = Add("o", 3, &other);
  log.clear();
  o.DataChanged();
  // n moved from "other" to "connection", so a change sent on "other" channel 3 has no listener.
  EXPECT_TRUE(log.isEmpty()) << "a notifier still heard its old connection";
}

TEST_F(ChangeChannels, NotifierWithAChannelButNoConnectionFails)
{
  TKivDataChangeNotifier orphan;
  orphan.SetChannel(4);
  for (const auto &call : std::vector<std::function<void()>>{[&] { orphan.BeginUpdate(); }, [&] { orphan.EndUpdate(); },
                                                              [&] { orphan.DataChanged(); }})
    EXPECT_EQ(ErrorOf(call), "Internal Error: No connection assigned to notifier.");
  EXPECT_FALSE(orphan.IsUpdating());
  EXPECT_FALSE(orphan.WasChanged());
}

TEST_F(ChangeChannels, DestroyedConnectionReleasesItsNotifiers)
{
  auto doomed = std::make_unique<TVantoConnection>();
  TKivDataChangeNotifier &n = Add("n", 2, doomed.get());
  doomed.reset();
  // The connection clears each notifier's pointer to it when destroyed, so the notifier keeps no
  // dangling pointer.
  EXPECT_EQ(n.KivConnection(), nullptr);
}

TEST_F(ChangeChannels, HandlerMayUnsubscribeAnotherNotifierWhileEventsAreDelivered)
{
  TKivDataChangeNotifier &writer = Add("w", 6, &connection);
  TKivDataChangeNotifier &early = Add("early", 6, &connection);
  TKivDataChangeNotifier &late = Add("late", 6, &connection);
  late.OnDataChange = [&](TKivDataChangeNotifier *) {
    log << QStringLiteral("late:data");
    early.SetKivConnection(nullptr);
  };
  log.clear();
  writer.DataChanged();
  // "late" is newest, so it hears first. Detaching "early" inside that handler logs its ":none",
  // and "early" then gets no data event.
  EXPECT_EQ(log, QStringList({"late:data", "early:none"}));
}

} // namespace
