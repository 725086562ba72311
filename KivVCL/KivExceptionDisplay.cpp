/*
 * Shows an exception at the user interface by rethrowing it, so that typed catch clauses choose
 * between silence, the failure's own message and an internal-error text.
 */
#include "KivVCL/KivExceptionDisplay.h"

#include "KivVCL/KivError.h"
#include "KivVCL/KivUserInterface.h"

void KivShowException(const std::exception_ptr &error)
{
  try {
    // Both Kiv types derive from std::exception, so they must be caught before it or they would
    // show as internal errors.
    std::rethrow_exception(error);
  } catch (const EKivAbort &) {
  } catch (const EKivError &failure) {
    KivUi().ShowError(failure.Message());
  } catch (const std::exception &failure) {
    KivUi().ShowError(QStringLiteral("Internal Error: ") + QString::fromUtf8(failure.what()));
  } catch (...) {
    KivUi().ShowError(QStringLiteral("Internal Error: An exception of unknown type."));
  }
}

bool KivRunShowingErrors(const std::function<void()> &action)
{
  try {
    action();
    return true;
  } catch (...) {
    KivShowException(std::current_exception());
    return false;
  }
}
