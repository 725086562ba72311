#pragma once

#include <QString>
#include <array>

// The nineteen phone types of a contact, numbered 0 to 18.
namespace KivGCMPhoneTypes {

constexpr int PhoneTypeCount = 19;

// The column of a phone type (HomePhone, ...); its twins are column + "IsOperational" and
// column + "CountryID". Fails with "Internal Error: Unexpected PhoneType." outside 0 to 18.
QString PhoneColumn(int phoneType);
// The display label ("Home", "Home 2", ...).
QString PhoneLabel(int phoneType);
// The order in which phones are preferred as the main phone: voice lines first.
const std::array<int, PhoneTypeCount> &MainPhonePreference();

} // namespace KivGCMPhoneTypes
