/*
 * Looks a format text up in a per-thread hash and parses it on a miss. At 512 entries the hash is
 * emptied first, while callers holding a shared pointer keep their format.
 */
#include "KivGCM/KivGCMFormatCache.h"

#include "KivGCM/KivGCMFormat.h"

#include <QHash>

std::shared_ptr<const TGCMFormat> TGCMFormatCache::Get(const QString &text)
{
  constexpr qsizetype MaxEntries = 512;
  thread_local QHash<QString, std::shared_ptr<const TGCMFormat>> cache;
  auto found = cache.constFind(text);
  if (found != cache.constEnd())
    return found.value();
  if (cache.size() >= MaxEntries)
    cache.clear();
  auto format = std::make_shared<const TGCMFormat>(text);
  cache.insert(text, format);
  return format;
}
