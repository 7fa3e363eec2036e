// A test member for sweeps with the file layer's speed cache: fixture trees count as
// settled at once (their listings may be reused), and read-ahead and listing reuse are back
// on afterwards, whatever the test switched.
#pragma once

#include "platform/fs/cache/testing.h"

class SettledCaches {
 public:
  SettledCaches() { ShiftReuseClock(10); }
  ~SettledCaches() {
    ShiftReuseClock(0);
    EnableReadAhead(true);
    EnableListingReuse(true);
  }
  SettledCaches(const SettledCaches&) = delete;
  SettledCaches& operator=(const SettledCaches&) = delete;
};
