/*
 * Maps an SQLSTATE to the kinds the program reacts to by exact, case-sensitive comparison against
 * a fixed table. An empty or unlisted state gives Other.
 */
#include "KivVCL/PgError.h"

TPgErrorKind PgErrorKindOf(const QString &sqlState)
{
  static const std::pair<QLatin1String, TPgErrorKind> kinds[] = {
      {QLatin1String("23505"), TPgErrorKind::UniqueViolation},      {QLatin1String("23514"), TPgErrorKind::CheckViolation},
      {QLatin1String("40001"), TPgErrorKind::SerializationFailure}, {QLatin1String("40P01"), TPgErrorKind::Deadlock},
      {QLatin1String("55P03"), TPgErrorKind::LockNotAvailable},     {QLatin1String("P0001"), TPgErrorKind::RaisedException},
  };
  for (const auto &[state, kind] : kinds)
    if (sqlState == state)
      return kind;
  return TPgErrorKind::Other;
}
