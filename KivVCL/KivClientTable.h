#pragma once

#include "KivVCL/KivTable.h"

// A table that may report an estimated record count while its rows are still arriving.
// The connection delivers a query's rows all at once, so the count is always exact here;
// the estimate rule stays available for views that page through large results.
class TKivClientTable : public TKivTable
{
public:
  // The rows held after N fetch-progress events: 0 for none, otherwise the initial fetch
  // size plus a background fetch size for every further event.
  static int FetchEstimate(int events, int initialFetchSize, int backgroundFetchSize)
  {
    return events <= 0 ? 0 : initialFetchSize + (events - 1) * backgroundFetchSize;
  }
};
