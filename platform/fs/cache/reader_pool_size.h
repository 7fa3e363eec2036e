// How many readers a read-ahead wants, judged from what the disk gives.
//
//   start           kFirst readers (a warm sweep needs no more: its readers wait for the walk)
//   each period     `rate`: directories the readers read per second in it; `backlog`: work
//                   was waiting for them all period long (no reader waited once)
//   grow            with a backlog, double (at most kMost)
//   keep or undo    the period after a doubling: kept when the rate rose by kGain at least,
//                   halved back otherwise, and no doubling again for kHoldPeriods periods
//   shrink          without a backlog, one reader fewer (at least kFirst)
//
// A plain counter for one read-ahead: its readers call it under their own lock.
#pragma once

class ReaderPoolSize {
 public:
  static constexpr int    kFirst = 4;         // readers a read-ahead starts with
  static constexpr int    kMost = 64;         // readers it grows to at most
  static constexpr double kGain = 1.15;       // a doubling kept brings this much more
  static constexpr int    kHoldPeriods = 8;   // periods without a doubling after one undone

  // The number wanted now.
  int Wanted() const { return m_wanted; }

  // One period ended with `rate` directories per second; returns the number wanted now.
  int PeriodEnded(double rate, bool backlog);

 private:
  int    m_wanted = kFirst;    // readers wanted
  bool   m_doubled = false;    // the last period began with a doubling
  double m_rateBefore = 0;     // the rate of the period before the doubling
  int    m_hold = 0;           // periods left before the next doubling may come
};
