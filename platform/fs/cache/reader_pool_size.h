// How many readers a read-ahead wants, judged from what the disk gives, and the periods it
// is judged by.
//
//   start           kFirst readers, at most as many as the machine has cores
//   each period     `rate`: directories the readers read per second in it; `backlog`: work
//                   was waiting for them all period long (no reader waited once); `diskBound`:
//                   waits on the disk dominate (most of the reads sampled in it blocked)
//   grow            with a backlog, double: up to the cores while reads return without
//                   waiting (more threads than cores only queue for them), up to kMost
//                   while the disk makes the readers wait (each wait leaves a core free)
//   keep or undo    the period after a doubling: kept when the rate rose by kGain at least,
//                   halved back otherwise, and no doubling again for kHoldPeriods periods
//   shrink          without a backlog, one reader fewer (at least kFirst); once the disk
//                   waits no longer dominate, back to the cores at once
//
// A plain counter for one read-ahead: its readers call it under their own lock.
#pragma once

#include <chrono>
#include <cstdint>

class ReaderPoolSize {
 public:
  static constexpr int    kFirst = 4;         // readers a read-ahead starts with, at most
  static constexpr int    kMost = 64;         // readers it grows to at most
  static constexpr double kGain = 1.15;       // a doubling kept brings this much more
  static constexpr int    kHoldPeriods = 8;   // periods without a doubling after one undone

  // A judge for a machine of `cores` cores (at least 1): MachineCores() by default.
  explicit ReaderPoolSize(int cores = MachineCores());

  // The number wanted now.
  int Wanted() const { return m_wanted; }

  // One period ended with `rate` directories per second; returns the number wanted now.
  int PeriodEnded(double rate, bool backlog, bool diskBound);

  // The cores this process may run on.
  static int MachineCores();

 private:
  int    m_cores;              // readers wanted at most while reads do not wait
  int    m_least;              // readers wanted at least: kFirst, or the cores when fewer
  int    m_wanted;             // readers wanted
  bool   m_doubled = false;    // the last period began with a doubling
  double m_rateBefore = 0;     // the rate of the period before the doubling
  int    m_hold = 0;           // periods left before the next doubling may come
};

// One period of the pool's judge: what the readers did in it, gathered under their lock.
//
//   reader read a directory    DirectoryRead(sampled)  true once kLength were read: the
//                                                      period is over, End it
//   reader waited for work     ReaderWaited()          (none pending, or held by the window)
//   period over                End(now, work, waiting) its figures; the next period begins
class ReaderPoolPeriod {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::uint64_t kLength = 256;  // directories read per period

  // Sampled reads: -1 not sampled, 0 returned without waiting, 1 waited (blocked).
  static constexpr int kNotSampled = -1;

  // A period beginning at `start`, over `length` directories (kLength; tests may shorten it).
  explicit ReaderPoolPeriod(Clock::time_point start, std::uint64_t length = kLength)
      : m_start(start), m_length(length) {}

  // What ended a period.
  struct Figures {
    double rate = 0;         // directories read per second
    bool   backlog = false;  // work waited all period long: no reader began a wait in it,
                             // none is waiting at its end, and work is left
    bool   diskBound = false;  // most sampled reads waited
    int    waiting = 0;      // readers waiting for work at its end
  };

  void ReaderWaited() { ++m_waits; }
  bool DirectoryRead(int sampled);
  // `workLeft`: directories pending; `readersWaiting`: readers waiting for work now.
  Figures End(Clock::time_point now, bool workLeft, int readersWaiting);

 private:
  Clock::time_point m_start;      // when the period began
  std::uint64_t     m_length;     // directories it lasts
  std::uint64_t     m_read = 0;   // directories read in it
  int               m_waits = 0;  // waits of readers in it
  int               m_sampled = 0;  // reads sampled in it
  int               m_blocked = 0;  // of them, reads that waited
};
