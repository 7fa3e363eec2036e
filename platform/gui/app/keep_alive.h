// KeepAlive: keeps a window answering the window system while its owner runs a long task
// that dispatches no events, and holds the user's input and close requests back until
// the owner's next real pump; requests that must not wait are told apart and taken out.
//
// Rules of use:
//   - Due() is the cheap test the owner makes as often as it likes (one clock read): it
//     answers true at most once per interval. Only then does the owner refresh what the
//     user watches and call LetTrafficThrough.
//   - LetTrafficThrough runs the events that are already pending, the window system's
//     input included: its traffic (paints, exposes, pings), timers and posted calls run;
//     input events and close requests to the program's windows are taken out and held.
//   - LookForRequests does the same between two refreshes, to find urgent requests at
//     once, except that repaints wait for the next refresh or release (painting at every
//     look would cost more than the owner's task; the window is refreshed 30 times a
//     second anyway).
//   - With a recognizer set, each event that would be held is first shown to it; a
//     non-zero answer marks an urgent request: the event is neither held nor delivered,
//     and the answer waits for TakeRequest, after those recognized before it. Every kind
//     of request waits once: an answer equal to one already waiting is the same request
//     made twice (a double click) and is dropped; a different one is kept, so a close
//     that comes with a Cancel press in one batch is not lost.
//   - ReleaseHeld puts what was held back in the queue, oldest first and ahead of newer
//     events, and the repaints put off. The owner calls it right before each of its own pumps and modal loops, so
//     the held events are handled there, where the program expects them.
//   - Held events of a window that is gone by then are dropped.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

class QEvent;
class QObject;

class KeepAlive {
 public:
  static constexpr std::chrono::milliseconds kDefaultInterval{33};  // about 30 a second

  // Tells an urgent request apart: 0 for an event to hold, else the request's kind.
  using Recognizer = std::function<int(QObject* watched, QEvent* event)>;

  explicit KeepAlive(std::chrono::nanoseconds interval = kDefaultInterval);
  ~KeepAlive();
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

  void SetInterval(std::chrono::nanoseconds interval);  // 0: every Due() is true
  void SetRecognizer(Recognizer recognizer);            // empty: every event is held
  bool Due();                    // true at most once per interval
  void LetTrafficThrough();      // pending events run, input and closes held
  void LookForRequests();        // the same, repaints put off to the next refresh
  int TakeRequest();             // the oldest urgent request waiting, or 0; takes it out
  void ReleaseHeld();            // held events queued again, ahead of newer ones
  std::size_t HeldCount() const; // events held now

 private:
  class Holder;
  void Run(bool paint);          // one batch of pending events under the filter

  std::unique_ptr<Holder> m_holder;                 // the event filter and what it holds
  std::chrono::nanoseconds m_interval;              // least time between two refreshes
  std::chrono::steady_clock::time_point m_next{};   // when the next refresh is due
};
