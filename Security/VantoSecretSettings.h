#pragma once

#include <QtGlobal>

// The keys and constants behind the program's cipher and its daily server code. Each is a
// workstation setting ("Security/...") whose default is the value every copy of the
// program shares; stored data and auditor tool files depend on them, so a site that
// changes one changes it on every workstation.
enum class TVantoCipherKey {
  Password,     // Users.Password and other stored password copies
  Log,          // the texts of TblBkUp
  Organisation, // the organisation of the last auditor
  Tool,         // the key text of an auditor tool file
};

namespace VantoSecretSettings {

quint16 CipherKey(TVantoCipherKey key);
quint16 CipherMultiplier();
quint16 CipherAddend();

// The constants of the daily server code formula.
struct TDailyCodeConstants {
  quint32 Multiplier;
  quint32 Addend;
  quint32 Mask;
};
TDailyCodeConstants DailyCodeConstants();

} // namespace VantoSecretSettings
