/*
 * Tests that an exception thrown from a slot or an event handler is shown to the user once and
 * leaves the event loop and the sender usable. Slots are connected with KivConnect, or wrapped
 * with KivGuarded where Qt calls them without a connection, and RecordingUi collects the messages
 * that would be shown. Three parameterized suites run a slot through five entry points, five kinds
 * of thrown value, and four senders worked as a user would; InAWindow gives each case a fresh
 * window and recorder. The closing tests cover which signal arguments KivConnect passes,
 * disconnection once the context object is deleted, and TKivApplication's guard around event
 * handlers.
 */
#include "KivVCL/KivConnect.h"
#include "KivVCL/PgError.h"
#include "KivVCL/Widgets/KivApplication.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/UserEvents.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <stdexcept>

namespace {

using Slot = std::function<void()>;

// A way the event loop comes to run a slot connected as the program connects it; each
// returns once the slot has run.
struct EntryPoint {
  const char *name;
  // Run must not return before the slot has run, so the test can count runs right after it.
  std::function<void(QWidget &window, const Slot &slot)> run;
};

// gtest uses this to print the case name in failure messages.
void PrintTo(const EntryPoint &entry, std::ostream *os) { *os << entry.name; }

void ClickButton(QWidget &window, const Slot &slot)
{
  // The button is parented to the window and is freed with it.
  auto *button = new QPushButton(QStringLiteral("Post"), &window);
  KivConnect(button, &QPushButton::clicked, &window, slot);
  window.show();
  ClickThroughEvents(button);
}

void TriggerActionFromToolButton(QWidget &window, const Slot &slot)
{
  auto *action = new QAction(QStringLiteral("Post"), &window);
  KivConnect(action, &QAction::triggered, &window, slot);
  auto *button = new QToolButton(&window);
  button->setDefaultAction(action);
  window.show();
  ClickThroughEvents(button);
}

void QueuedCall(QWidget &window, const Slot &slot)
{
  // invokeMethod does not go through KivConnect, so the slot is wrapped in KivGuarded;
  // sendPostedEvents delivers the queued call before this returns.
  QMetaObject::invokeMethod(&window, KivGuarded(slot), Qt::QueuedConnection);
  QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
}

void TimerTimeout(QWidget &window, const Slot &slot)
{
  // The flag tells RunEventsUntil that the timer has fired; if it never does, the ASSERT fails and
  // returns only from this helper.
  bool ran = false;
  auto *timer = new QTimer(&window);
  timer->setSingleShot(true);
  KivConnect(timer, &QTimer::timeout, &window, [&] {
    ran = true;
    slot();
  });
  timer->start(1);
  ASSERT_TRUE(RunEventsUntil([&] { return ran; }));
}

void SingleShotLambda(QWidget &window, const Slot &slot)
{
  bool ran = false;
  // QTimer::singleShot with a functor bypasses KivConnect, so the lambda is guarded here.
  QTimer::singleShot(1, &window, KivGuarded([&] {
                       ran = true;
                       slot();
                     }));
  ASSERT_TRUE(RunEventsUntil([&] { return ran; }));
}

// The order here sets the order of the generated test instances.
const EntryPoint entryPoints[] = {
    {"ButtonClick", ClickButton},
    {"ActionTrigger", TriggerActionFromToolButton},
    {"QueuedCall", QueuedCall},
    {"TimerTimeout", TimerTimeout},
    {"SingleShotLambda", SingleShotLambda},
};

// A window to work in for each case, and the errors shown meanwhile.
template <class Case> class InAWindow : public ::testing::TestWithParam<Case>
{
protected:
  RecordingUi ui;
  QWidget window;
};

using EventGuard = InAWindow<EntryPoint>;

// The second run has a slot that does not throw; the error count stays at 1, so the earlier error
// is not shown again.
TEST_P(EventGuard, ShowsAnErrorThrownInASlotOnceAndTheLoopGoesOn)
{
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

// The generator names each instance after its case, which gtest requires to be letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EntryPoints, EventGuard, ::testing::ValuesIn(entryPoints),
                         [](const ::testing::TestParamInfo<EntryPoint> &info) { return info.param.name; });

// What a slot throws and what the user is shown.
struct ThrownCase {
  const char *name;
  Slot raise;
  QStringList shown;
};

void PrintTo(const ThrownCase &c, std::ostream *os) { *os << c.name; }

using ThrownInASlot = InAWindow<ThrownCase>;

TEST_P(ThrownInASlot, IsShownAsTheUserShouldSeeIt)
{
  // Every thrown kind enters through a button click.
  ClickButton(window, GetParam().raise);
  EXPECT_EQ(ui.errors, GetParam().shown);
}

// EKivError shows its message as written, EKivAbort shows nothing, a std::exception becomes
// "Internal Error: " plus its what(), and any other value becomes a fixed internal-error text.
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

// sendEvent delivers both events synchronously through the application's notify, so the handler
// has run when this returns.
void PressKey(QWidget *widget, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

// A sender as the user works it, and what it shows of its own state.
struct WorkedSender {
  std::function<void()> use;
  std::function<QString()> state;
};

struct SenderCase {
  const char *name;
  std::function<WorkedSender(QWidget &window, const Slot &slot)> make;
  QStringList states; // after the first use, whose slot fails, and after the second
};

void PrintTo(const SenderCase &c, std::ostream *os) { *os << c.name; }

QString ButtonState(const QAbstractButton &button)
{
  // E.g. a checked button that is not held down gives "checked, up".
  return QString(button.isChecked() ? "checked" : "unchecked") + (button.isDown() ? ", down" : ", up");
}

WorkedSender CheckableButton(QWidget &window, const Slot &slot)
{
  auto *button = new QPushButton(QStringLiteral("Active"), &window);
  button->setCheckable(true);
  KivConnect(button, &QPushButton::clicked, &window, slot);
  // Both closures hold the raw button pointer, which stays valid while the window that owns it
  // lives.
  return {[button] { ClickThroughEvents(button); }, [button] { return ButtonState(*button); }};
}

WorkedSender CheckableActionOnAToolButton(QWidget &window, const Slot &slot)
{
  auto *action = new QAction(QStringLiteral("Active"), &window);
  action->setCheckable(true);
  KivConnect(action, &QAction::triggered, &window, slot);
  auto *button = new QToolButton(&window);
  button->setDefaultAction(action);
  return {[button] { ClickThroughEvents(button); },
          [button, action]() -> QString { return ButtonState(*button) + (action->isChecked() ? ", action checked" : ", action unchecked"); }};
}

// The program's own code triggers the action: the slot's error stops with the slot.
WorkedSender ActionTriggeredByCode(QWidget &window, const Slot &slot)
{
  auto *action = new QAction(QStringLiteral("Active"), &window);
  action->setCheckable(true);
  KivConnect(action, &QAction::triggered, &window, slot);
  return {[action] { action->trigger(); }, [action] { return QString(action->isChecked() ? "checked" : "unchecked"); }};
}

WorkedSender ComboChosenFromItsPopup(QWidget &window, const Slot &slot)
{
  auto *combo = new QComboBox(&window);
  combo->addItems({QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card")});
  KivConnect(combo, &QComboBox::activated, &window, slot);
  const auto chooseNext = [combo] {
    combo->showPopup();
    PressKey(combo->view(), Qt::Key_Down);
    PressKey(combo->view(), Qt::Key_Return);
  };
  return {chooseNext, [combo]() -> QString { return combo->currentText() + (combo->view()->isVisible() ? ", open" : ", closed"); }};
}

// After the failed first use, each sender still shows the new state: checked, or Check chosen
// after Cash. Buttons are not left down and the popup is closed; the second use goes one step
// further.
const SenderCase senderCases[] = {
    {"CheckableButton", CheckableButton, {"checked, up", "unchecked, up"}},
    {"CheckableActionOnAToolButton", CheckableActionOnAToolButton, {"checked, up, action checked", "unchecked, up, action unchecked"}},
    {"ActionTriggeredByCode", ActionTriggeredByCode, {"checked", "unchecked"}},
    {"ComboChosenFromItsPopup", ComboChosenFromItsPopup, {"Check, closed", "Card, closed"}},
};

using SenderAfterAFailedSlot = InAWindow<SenderCase>;

TEST_P(SenderAfterAFailedSlot, KeepsASoundStateAndRunsTheSlotAgain)
{
  int runs = 0;
  const WorkedSender sender = GetParam().make(window, [&] {
    // Only the first run throws, so the second use shows whether the slot still runs.
    if (++runs == 1)
      throw EKivError(QStringLiteral("The batch is closed."));
  });
  window.show();
  sender.use();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ui.errors, QStringList{"The batch is closed."});
  EXPECT_EQ(sender.state(), GetParam().states.at(0));
  sender.use();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ui.errors.size(), 1);
  EXPECT_EQ(sender.state(), GetParam().states.at(1));
}

INSTANTIATE_TEST_SUITE_P(Senders, SenderAfterAFailedSlot, ::testing::ValuesIn(senderCases),
                         [](const ::testing::TestParamInfo<SenderCase> &info) { return info.param.name; });

// A receiver whose member functions take the signal's argument or none of it.
class TToggleRecorder : public QObject
{
public:
  void Toggled(bool on) { seen << (on ? "on" : "off"); }
  void Changed() { seen << "changed"; }
  QStringList seen;
};

// Toggled takes the bool, Changed takes none, and the lambda takes the bool. Each toggle runs them
// in the order they were connected.
TEST(KivConnect, PassesTheLeadingArgumentsTheSlotTakesUntilTheContextIsGone)
{
  QCheckBox box;
  QStringList byLambda;
  auto *recorder = new TToggleRecorder;
  KivConnect(&box, &QCheckBox::toggled, recorder, &TToggleRecorder::Toggled);
  KivConnect(&box, &QCheckBox::toggled, recorder, &TToggleRecorder::Changed);
  KivConnect(&box, &QCheckBox::toggled, recorder, [&](bool on) { byLambda << (on ? "on" : "off"); });
  box.setChecked(true);
  box.setChecked(false);
  EXPECT_EQ(recorder->seen, (QStringList{"on", "changed", "off", "changed"}));
  EXPECT_EQ(byLambda, (QStringList{"on", "off"}));
  delete recorder;
  // With the recorder deleted, the lambda, whose context was the recorder, no longer runs.
  box.setChecked(true);
  EXPECT_EQ(byLambda, (QStringList{"on", "off"}));
}

// A widget whose key handler fails on every key.
class TFailingKeyWidget : public QWidget
{
protected:
  void keyPressEvent(QKeyEvent *) override { throw EKivError(QStringLiteral("The batch is closed.")); }
};

TEST(ApplicationEventGuard, ShowsWhatAnEventHandlerThrowsAndTheWidgetGoesOn)
{
  // The guard under test belongs to TKivApplication, so the test stops here if the running
  // application is anything else.
  ASSERT_NE(qobject_cast<TKivApplication *>(QCoreApplication::instance()), nullptr);
  RecordingUi ui;
  TFailingKeyWidget widget;
  PressKey(&widget, Qt::Key_A);
  PressKey(&widget, Qt::Key_B);
  // Two messages show that the widget still handles the second key after the first one threw.
  EXPECT_EQ(ui.errors, QStringList(2, "The batch is closed."));
}

} // namespace
