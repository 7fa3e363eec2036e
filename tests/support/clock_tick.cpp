// Waiting for the coarse clock to tick.
#include "tests/support/clock_tick.h"

#include <time.h>

namespace {

long long CoarseNow() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

void WaitForClockTick() {
  const long long start = CoarseNow();
  while (CoarseNow() <= start) {
    struct timespec pause = {0, 200000};  // 0.2 ms between looks
    nanosleep(&pause, nullptr);
  }
}
