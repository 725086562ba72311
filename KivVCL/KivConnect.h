#pragma once

#include "KivVCL/KivExceptionDisplay.h"

#include <QObject>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// How the program hands its own code to Qt. An exception must not unwind through Qt's signal
// and timer code, so what such code throws is shown where it returns (KivShowException: an
// EKivAbort not at all, an EKivError by its message, anything else as "Internal Error: ...")
// and goes no further; the sender carries on as after any slot.
//   KivConnect(sender, &Sender::signal, context, slot)   a signal to a lambda or a member
//   KivGuarded(callable)                                  a queued call or a timer's call
// A plain QObject::connect only joins a signal to a Qt class's own slot (&QAction::trigger).

namespace KivGuardDetail {

template <class Slot, class Args, std::size_t... I> constexpr bool TakesLeading(std::index_sequence<I...>)
{
  return std::is_invocable_v<const Slot &, std::tuple_element_t<I, Args>...>;
}

template <class Slot, class Args, std::size_t... I> void CallWith(const Slot &slot, const Args &args, std::index_sequence<I...>)
{
  std::invoke(slot, std::get<I>(args)...);
}

// Calls Slot with as many of the signal's leading arguments as it takes, as Qt itself does.
template <class Slot, class Args, std::size_t Count = std::tuple_size_v<Args>> void CallWithLeading(const Slot &slot, const Args &args)
{
  if constexpr (TakesLeading<Slot, Args>(std::make_index_sequence<Count>{})) {
    CallWith(slot, args, std::make_index_sequence<Count>{});
  } else if constexpr (Count > 0) {
    CallWithLeading<Slot, Args, Count - 1>(slot, args);
  } else {
    static_assert(Count > 0, "The slot cannot be called with the signal's leading arguments.");
  }
}

// A member function of Receiver, callable like a lambda.
template <class Receiver, class Method> struct TBoundMethod {
  Receiver *receiver;
  Method method;
  template <class... Args> std::enable_if_t<std::is_invocable_v<Method, Receiver *, Args...>> operator()(Args &&...args) const
  {
    std::invoke(method, receiver, std::forward<Args>(args)...);
  }
};

} // namespace KivGuardDetail

// Slot wrapped so that what it throws is shown and goes no further.
template <class Slot> auto KivGuarded(Slot slot)
{
  return [slot = std::move(slot)](const auto &...args) -> void {
    KivRunShowingErrors([&] { KivGuardDetail::CallWithLeading(slot, std::tie(args...)); });
  };
}

// Connects Signal to Slot (a lambda, or a member function of Context) through KivGuarded.
template <class Sender, class Signal, class Context, class Slot>
QMetaObject::Connection KivConnect(const Sender *sender, Signal signal, Context *context, Slot slot)
{
  if constexpr (std::is_member_function_pointer_v<Slot>)
    return QObject::connect(sender, signal, context, KivGuarded(KivGuardDetail::TBoundMethod<Context, Slot>{context, slot}));
  else
    return QObject::connect(sender, signal, context, KivGuarded(std::move(slot)));
}
