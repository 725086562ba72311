/*
 * Maps each of the nineteen phone type numbers to its column name and translated label, and gives
 * the order used to pick a main phone. Type numbers outside 0 to 18 fail through Check.
 */
#include "KivGCM/KivGCMPhoneTypes.h"

#include "KivVCL/KivError.h"

#include <QObject>

namespace KivGCMPhoneTypes {

namespace {

void CheckType(int phoneType)
{
  Check(phoneType >= 0 && phoneType < PhoneTypeCount, QStringLiteral("Internal Error: Unexpected PhoneType."));
}

} // namespace

QString PhoneColumn(int phoneType)
{
  // Both the position in this table and the case numbers in PhoneLabel are the phone type, so the
  // two must stay in the same order.
  static const char *const columns[PhoneTypeCount] = {
      "HomePhone", "HomePhone2", "HomeFax", "BusinessPhone", "BusinessPhone2", "BusinessFax", "CompanyMainPhone",
      "AssistantPhone", "OtherPhone", "OtherFax", "CarPhone", "MobilePhone", "PagerNumber", "CallbackPhone",
      "ISDNPhone", "PrimaryPhone", "RadioPhone", "TelexPhone", "TTYTDDPhone"};
  CheckType(phoneType);
  return QLatin1String(columns[phoneType]);
}

QString PhoneLabel(int phoneType)
{
  CheckType(phoneType);
  // The default branch is type 18, because CheckType has already rejected anything outside 0 to
  // 18.
  switch (phoneType) {
  case 0: return QObject::tr("Home");
  case 1: return QObject::tr("Home 2");
  case 2: return QObject::tr("Home Fax");
  case 3: return QObject::tr("Business");
  case 4: return QObject::tr("Business 2");
  case 5: return QObject::tr("Business Fax");
  case 6: return QObject::tr("Company Main");
  case 7: return QObject::tr("Assistant");
  case 8: return QObject::tr("Other");
  case 9: return QObject::tr("Other Fax");
  case 10: return QObject::tr("Car");
  case 11: return QObject::tr("Mobile");
  case 12: return QObject::tr("Pager");
  case 13: return QObject::tr("Callback");
  case 14: return QObject::tr("ISDN");
  case 15: return QObject::tr("Primary");
  case 16: return QObject::tr("Radio");
  case 17: return QObject::tr("Telex");
  default: return QObject::tr("TTY/TDD");
  }
}

const std::array<int, PhoneTypeCount> &MainPhonePreference()
{
  // Each of the 19 types appears exactly once, so a walk over this order visits every phone.
  static constexpr std::array<int, PhoneTypeCount> order = {0, 1, 3, 4, 8, 10, 11, 15, 6, 7, 13, 12, 2, 5, 9, 14, 16, 17, 18};
  return order;
}

} // namespace KivGCMPhoneTypes
