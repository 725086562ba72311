#pragma once

#include <exception>
#include <functional>

// How an exception that reaches the user interface is shown, through KivUi(): an EKivAbort
// not at all, an EKivError by its message, anything else as "Internal Error: ...".
// Slots connected with KivConnect (KivVCL/KivConnect.h) show what they throw this way, and
// the application's event guard (TKivApplication) what an event handler throws.
void KivShowException(const std::exception_ptr &error);

// Runs Action and shows what it throws as above; answers whether it ran to its end.
// KivConnect runs every slot through it; called directly where there is no slot: code run
// before the event loop, and handlers called in the middle of Qt's own work that must go on
// after a failure.
bool KivRunShowingErrors(const std::function<void()> &action);
