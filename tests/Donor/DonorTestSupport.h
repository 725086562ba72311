#pragma once

#include "../Contact/ContactTestSupport.h"

#include "Donor/VantoDonorPrompt.h"

#include <functional>

// Answers the donor questions from a script (nothing left: No) and remembers them; an
// optional hook runs when a question is asked, before the answer.
class ScriptedDonorPrompt : public IVantoDonorPrompt
{
public:
  bool Confirm(const QString &question) override
  {
    questions << question;
    if (onQuestion)
      onQuestion();
    return !answers.isEmpty() && answers.takeFirst();
  }
  QList<bool> answers;
  QStringList questions;
  std::function<void()> onQuestion;
};

// A Vanto database with the contacts 10 to 60 named "Donor 10" to "Donor 60", none a donor.
class DonorDatabase : public ContactDatabase
{
protected:
  void SetUp() override;
  // Makes donors of "DonorID:ActiveDonorID:RelatedDonorID" rows (masters and active donors
  // may come in any order).
  void SetDonors(const QStringList &rows);
  // The rows of the donors from 10 on, as SetDonors takes them.
  QStringList Donors();
};
