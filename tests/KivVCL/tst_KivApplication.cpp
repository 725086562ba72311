#include "KivVCL/PgError.h"
#include "KivVCL/Widgets/KivApplication.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/UserEvents.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <stdexcept>

namespace {

using Slot = std::function<void()>;

// A way the event loop comes to run a slot; each returns once the slot has run.
struct EntryPoint {
  const char *name;
  std::function<void(QWidget &window, const Slot &slot)> run;
};

void PrintTo(const EntryPoint &entry, std::ostream *os) { *os << entry.name; }

void ClickButton(QWidget &window, const Slot &slot)
{
  auto *button = new QPushButton(QStringLiteral("Post"), &window);
  QObject::connect(button, &QPushButton::clicked, slot);
  window.show();
  ClickThroughEvents(button);
}

void TriggerActionFromToolButton(QWidget &window, const Slot &slot)
{
  auto *action = new QAction(QStringLiteral("Post"), &window);
  QObject::connect(action, &QAction::triggered, slot);
  auto *button = new QToolButton(&window);
  button->setDefaultAction(action);
  window.show();
  ClickThroughEvents(button);
}

void QueuedCall(QWidget &window, const Slot &slot)
{
  QMetaObject::invokeMethod(&window, slot, Qt::QueuedConnection);
  QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
}

void TimerTimeout(QWidget &window, const Slot &slot)
{
  bool ran = false;
  auto *timer = new QTimer(&window);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, [&] { ran = true; slot(); });
  timer->start(1);
  ASSERT_TRUE(RunEventsUntil([&] { return ran; }));
}

void SingleShotLambda(QWidget &window, const Slot &slot)
{
  bool ran = false;
  QTimer::singleShot(1, &window, [&] { ran = true; slot(); });
  ASSERT_TRUE(RunEventsUntil([&] { return ran; }));
}

const EntryPoint entryPoints[] = {
    {"ButtonClick", ClickButton},
    {"ActionTrigger", TriggerActionFromToolButton},
    {"QueuedCall", QueuedCall},
    {"TimerTimeout", TimerTimeout},
    {"SingleShotLambda", SingleShotLambda},
};

class EventGuard : public ::testing::TestWithParam<EntryPoint>
{
protected:
  RecordingUi ui;
  QWidget window;
};

TEST_P(EventGuard, ShowsAnErrorThrownInASlotOnceAndTheLoopGoesOn)
{
  ASSERT_NE(qobject_cast<TKivApplication *>(QCoreApplication::instance()), nullptr);
  int runs = 0;
  const Slot failing = [&] {
    ++runs;
    throw EKivError(QStringLiteral("The batch is closed."));
  };
  GetParam().run(window, failing);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ui.errors, QStringList{"The batch is closed."});
  // The same way in again works as before.
  GetParam().run(window, [&] { ++runs; });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ui.errors.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, EventGuard, ::testing::ValuesIn(entryPoints),
                         [](const ::testing::TestParamInfo<EntryPoint> &info) { return info.param.name; });

// What a slot throws and what the user is shown.
struct ThrownCase {
  const char *name;
  Slot raise;
  QStringList shown;
};

void PrintTo(const ThrownCase &c, std::ostream *os) { *os << c.name; }

class ThrownInASlot : public ::testing::TestWithParam<ThrownCase>
{
protected:
  RecordingUi ui;
  QWidget window;
};

TEST_P(ThrownInASlot, IsShownAsTheUserShouldSeeIt)
{
  ClickButton(window, GetParam().raise);
  EXPECT_EQ(ui.errors, GetParam().shown);
}

const ThrownCase thrownCases[] = {
    {"KivError", [] { throw EKivError(QStringLiteral("The batch is closed.")); }, {"The batch is closed."}},
    // The server's text as written; the statement stays out of the message.
    {"PgError", [] { throw EPgError(QStringLiteral("Batch is locked.  Try later."), QStringLiteral("P0001"), QStringLiteral("SELECT PostBatch($1)")); },
     {"Batch is locked.  Try later."}},
    {"Abort", [] { throw EKivAbort(); }, {}},
    {"StdException", [] { throw std::length_error("vector::reserve"); }, {"Internal Error: vector::reserve"}},
    {"UnknownException", [] { throw 42; }, {"Internal Error: An exception of unknown type."}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ThrownInASlot, ::testing::ValuesIn(thrownCases),
                         [](const ::testing::TestParamInfo<ThrownCase> &info) { return info.param.name; });

} // namespace
