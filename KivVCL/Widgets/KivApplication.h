#pragma once

#include <QApplication>

// The application object of every program with windows. Nothing a slot or an event handler
// throws crosses Qt's event loop: notify shows it (KivShowException) and the loop goes on.
// A slot called through a direct connection throws back into the event that caused it,
// so it is caught here too.
class TKivApplication : public QApplication
{
  Q_OBJECT

public:
  TKivApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
};
