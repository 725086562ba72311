#pragma once

#include "KivGCM/KivGCMBoundField.h"

class IContactTable;

// The three e-mail addresses of a contact and the choice of the main one.
class TEmailInfoHelper
{
public:
  static constexpr int EmailCount = 3;

  explicit TEmailInfoHelper(IContactTable &table);

  // E-mail 1 to 3, else an internal error.
  const TGCMBoundField &Address(int emailType) const;
  const TGCMBoundField &IsOperational(int emailType) const;
  // The stored MainEmailType; outside 1 to 3 it is an internal error.
  int MainEmailType() const;

  // Save step 5: empty addresses are not operational; the main e-mail is re-chosen.
  void Recompute();
  // Entry-control setter: a different, non-empty address also marks it operational.
  void SetEmailAddress(int emailType, const QString &address);

private:
  TGCMBoundField fAddresses[EmailCount], fIsOperational[EmailCount];
  TGCMBoundField fMainEmailType;
};
