/*
 * Reads each key and constant from the workstation settings under "Security/". It falls back to
 * the built-in default when the setting is absent, not a number, or above its maximum. Values are
 * read afresh on every call.
 */
#include "Security/VantoSecretSettings.h"

#include "KivVCL/KivWorkstationSettings.h"

namespace {

quint32 Setting(const char *name, quint32 defaultValue, quint32 maximum)
{
  const TKivWorkstationSettings settings;
  bool ok = false;
  const quint32 value = settings->value(QStringLiteral("Security/") + QLatin1String(name), defaultValue).toUInt(&ok);
  // A stored 70000 for a 16-bit setting falls back to the default instead of being truncated.
  return ok && value <= maximum ? value : defaultValue;
}

quint16 Setting16(const char *name, quint16 defaultValue) { return quint16(Setting(name, defaultValue, 0xFFFF)); }

} // namespace

namespace VantoSecretSettings {

quint16 CipherKey(TVantoCipherKey key)
{
  switch (key) {
  case TVantoCipherKey::Password: return Setting16("PasswordKey", 0x5A3C);
  case TVantoCipherKey::Log: return Setting16("LogKey", 0x3E91);
  case TVantoCipherKey::Organisation: return Setting16("OrganisationKey", 0x7C25);
  case TVantoCipherKey::Tool: return Setting16("ToolKey", 0x1B6D);
  }
  // Reached only for a value outside the enumerators, which gets key 0.
  return 0;
}

quint16 CipherMultiplier() { return Setting16("CipherMultiplier", 27947); }
quint16 CipherAddend() { return Setting16("CipherAddend", 14871); }

TDailyCodeConstants DailyCodeConstants()
{
  return {Setting("DailyCodeMultiplier", 48271, 0xFFFFFFFF), Setting("DailyCodeAddend", 610817, 0xFFFFFFFF),
          Setting("DailyCodeMask", 0x5D3A9, 0xFFFFFFFF)};
}

} // namespace VantoSecretSettings
