/*
 * Hands out the one process-wide provider registry, created on first use.
 */
#include "Contact/Widgets/VantoContactInfoFrames.h"

TVantoContactInfoProviders &ContactInfoProviders()
{
  static TVantoContactInfoProviders providers;
  return providers;
}
