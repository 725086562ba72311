#pragma once

#include <QString>

// The questions the donor actions put to the user. The widgets layer installs message
// boxes; without one every question is answered No, so nothing changes.
class IVantoDonorPrompt
{
public:
  virtual ~IVantoDonorPrompt() = default;
  // A Yes/No/Cancel question; true only for Yes.
  virtual bool Confirm(const QString &question) = 0;
};
