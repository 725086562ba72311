#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

// A failure that carries a text for the user. It unwinds to the slot the user's action
// started (KivConnect) or to the application's event guard, which shows it
// (KivShowException); texts of programming errors begin "Internal Error: ".
class EKivError : public std::exception
{
public:
  explicit EKivError(QString message) : fMessage(std::move(message)), fUtf8(fMessage.toUtf8()) {}
  const QString &Message() const noexcept { return fMessage; }
  const char *what() const noexcept override { return fUtf8.constData(); }

private:
  QString fMessage;
  QByteArray fUtf8;
};

// The silent abort: cancels an action quietly (a cancelled dialog, a vetoed close).
class EKivAbort : public std::exception
{
public:
  const char *what() const noexcept override { return "Operation aborted"; }
};

// Fails with Text when Condition does not hold.
void Check(bool Condition, const QString &Text);
