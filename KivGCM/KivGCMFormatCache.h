#pragma once

#include <QString>
#include <memory>

class TGCMFormat;

// Parsed formats by their text, so that a format is read once and evaluated many times.
// A country table holds a few dozen distinct texts; the cache is emptied when it grows
// past a bound (the format editor produces a new text with every keystroke).
class TGCMFormatCache
{
public:
  // The parsed format of Text, from the calling thread's cache.
  static std::shared_ptr<const TGCMFormat> Get(const QString &text);
};
