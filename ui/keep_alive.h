// KeepAlive: keeps a window answering the window system while its owner runs a long task
// that dispatches no events, and holds the user's input and close requests back until
// the owner's next real pump.
//
// Rules of use:
//   - Due() is the cheap test the owner makes as often as it likes (one clock read): it
//     answers true at most once per interval. Only then does the owner refresh what the
//     user watches and call LetTrafficThrough.
//   - LetTrafficThrough runs the events that are already pending except user input: the
//     window system's traffic (paints, exposes, pings), timers and posted calls. Input
//     events and close requests to the program's windows are taken out and held.
//   - ReleaseHeld puts what was held back in the queue, oldest first and ahead of newer
//     events. The owner calls it right before each of its own pumps and modal loops, so
//     the held events are handled there, where the program expects them.
//   - Held events of a window that is gone by then are dropped.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

class KeepAlive {
 public:
  static constexpr std::chrono::milliseconds kDefaultInterval{33};  // about 30 a second

  explicit KeepAlive(std::chrono::nanoseconds interval = kDefaultInterval);
  ~KeepAlive();
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

  void SetInterval(std::chrono::nanoseconds interval);  // 0: every Due() is true
  bool Due();                    // true at most once per interval
  void LetTrafficThrough();      // pending events run, input and closes held
  void ReleaseHeld();            // held events queued again, ahead of newer ones
  std::size_t HeldCount() const; // events held now

 private:
  class Holder;
  std::unique_ptr<Holder> holder_;                 // the event filter and what it holds
  std::chrono::nanoseconds interval_;              // least time between two refreshes
  std::chrono::steady_clock::time_point next_{};   // when the next refresh is due
};
