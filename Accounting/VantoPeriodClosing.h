#pragma once

#include <QString>

class TVantoConnection;
class TVantoModule;

// One condition for closing the open period, registered with the Accounting module by the
// module that knows it.
class TVANTOPeriodClosingRequirement
{
public:
  virtual ~TVANTOPeriodClosingRequirement() = default;
  virtual QString GetCaption() = 0;
  // With Applying false only tests; with Applying true, at the moment of closing, may also
  // ask the user and abandon the closing by throwing EKivAbort.
  virtual bool IsSatisfied(bool applying) = 0;
  // Takes the user to where the condition is met.
  virtual void Execute() = 0;
};

// Told before the fiscal period changes; throwing (EKivAbort included) vetoes the change.
class TFiscalPeriodPreChangeNotifier
{
public:
  virtual ~TFiscalPeriodPreChangeNotifier() = default;
  virtual void PreChange(int newFiscalPeriod) = 0;
};

// The open period is over only once its last calendar day has passed.
class TNoFuturePeriodClosingRequirement : public TVANTOPeriodClosingRequirement
{
public:
  // Asks the open period on Module's session connection.
  explicit TNoFuturePeriodClosingRequirement(const TVantoModule &module) : fModule(module) {}
  QString GetCaption() override;
  bool IsSatisfied(bool applying) override;
  void Execute() override;

private:
  const TVantoModule &fModule;
};

// Shown in place of the requirements when none is registered.
class TNoneVANTOPeriodClosingRequirement : public TVANTOPeriodClosingRequirement
{
public:
  QString GetCaption() override;
  bool IsSatisfied(bool) override { return true; }
  void Execute() override {}
};

namespace VantoOpenPeriod {

// Sets the open period to NewPeriod when it still is Expected, in one transaction that
// holds the database's open-period lock, so that two workstations moving it from the same
// value cannot both succeed; fails with a message when another user moved it first.
void Change(TVantoConnection &connection, int expected, int newPeriod);

} // namespace VantoOpenPeriod
