#pragma once

#include <QApplication>

// The application object of every program with windows. Nothing an event handler throws
// crosses Qt's event loop: notify shows it (KivShowException) and the loop goes on. Slots
// show their errors where they return (KivConnect); notify is the last resort for the rest.
class TKivApplication : public QApplication
{
  Q_OBJECT

public:
  TKivApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
};
