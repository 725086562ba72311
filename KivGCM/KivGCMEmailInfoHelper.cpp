/*
 * Binds a contact table's three address columns, their IsOperational columns and MainEmailType,
 * all reached by the 1-based e-mail type. Recompute first clears the flag of blank addresses, then
 * keeps the main type while it is still operational, else moves it to the first non-blank address.
 * SetEmailAddress marks an address operational when it changes to non-blank text.
 */
#include "KivGCM/KivGCMEmailInfoHelper.h"

#include "KivGCM/KivGCMText.h"
#include "KivVCL/KivError.h"

using KivGCMText::Trim;

namespace {
void CheckEmailType(int emailType)
{
  Check(emailType >= 1 && emailType <= TEmailInfoHelper::EmailCount, QStringLiteral("Internal Error: Unexpected Email Type."));
}
} // namespace

TEmailInfoHelper::TEmailInfoHelper(IContactTable &table) : fMainEmailType(table, QStringLiteral("MainEmailType"))
{
  for (int i = 0; i < EmailCount; ++i) {
    const QString column = QStringLiteral("Email%1").arg(i + 1);
    fAddresses[i] = TGCMBoundField(table, column);
    fIsOperational[i] = TGCMBoundField(table, column + QStringLiteral("IsOperational"));
  }
}

const TGCMBoundField &TEmailInfoHelper::Address(int emailType) const
{
  CheckEmailType(emailType);
  // Types are 1-based, so type 1 is at index 0.
  return fAddresses[emailType - 1];
}

const TGCMBoundField &TEmailInfoHelper::IsOperational(int emailType) const
{
  CheckEmailType(emailType);
  return fIsOperational[emailType - 1];
}

int TEmailInfoHelper::MainEmailType() const
{
  const int type = fMainEmailType.Int();
  Check(type >= 1 && type <= EmailCount, QStringLiteral("Internal Error: Unexpected Email Type."));
  return type;
}

void TEmailInfoHelper::Recompute()
{
  for (int i = 0; i < EmailCount; ++i)
    if (Trim(fAddresses[i].Text()).isEmpty() && fIsOperational[i].Bool())
      fIsOperational[i].SetBool(false);
  // A stored value outside 1 to 3 throws here, after the flags above have already been cleared.
  const int main = MainEmailType();
  if (IsOperational(main).Bool())
    return;
  // The first non-blank address is taken whatever its flag; when every address is blank,
  // MainEmailType stays as stored.
  for (int type = 1; type <= EmailCount; ++type)
    if (!Trim(Address(type).Text()).isEmpty()) {
      fMainEmailType.SetInt(type);
      return;
    }
}

void TEmailInfoHelper::SetEmailAddress(int emailType, const QString &address)
{
  const TGCMBoundField &field = Address(emailType);
  // The comparison is made before the write, so setting the same address again leaves
  // IsOperational untouched.
  const bool different = field.Text() != address;
  field.SetText(address);
  if (different && !Trim(address).isEmpty())
    IsOperational(emailType).SetBool(true);
}
