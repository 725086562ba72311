#pragma once

#include <exception>
#include <functional>

// How an exception that reaches the user interface is shown, through KivUi(): an EKivAbort
// not at all, an EKivError by its message, anything else as "Internal Error: ...".
// The application's event guard (TKivApplication) shows everything a slot or event handler
// throws this way.
void KivShowException(const std::exception_ptr &error);

// Runs Action and shows what it throws as above; answers whether it ran to its end.
// For the few places the event guard cannot serve: code run before the event loop, and
// handlers called in the middle of Qt's own work that must go on after a failure.
bool KivRunShowingErrors(const std::function<void()> &action);
