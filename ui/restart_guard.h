// RestartGuard: a key that comes right after a sweep ended or a note closed does not start
// a new sweep. Someone who pressed Enter to stop, and again to close the note, may press
// once more before seeing the window; that press must not run the sweep again. A click,
// aimed at the button, always counts.
//
// Rules of use:
//   - MarkEnd when a sweep has ended and whenever a note has closed.
//   - Hold a KeyScope while the dialog keyboard handles a key (Enter on the button or in
//     the name field, the button's mnemonic): a start asked for inside it is a key start.
//   - RefusesKeyStart: a key start now is refused, for the input guard's time after the
//     last MarkEnd (platform/gui/dialog/input_guard.h, whose clock it reads).
//   - WatchSpaceOn(button, idle): Space on the search button goes to the button itself,
//     not through the dialog keyboard; while idle() and refused, its press is dropped.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QWidget;

class RestartGuard : public QObject {
 public:
  class KeyScope {
   public:
    explicit KeyScope(RestartGuard& guard) : m_guard(guard), m_outer(guard.m_inKey) { guard.m_inKey = true; }
    ~KeyScope() { m_guard.m_inKey = m_outer; }
    KeyScope(const KeyScope&) = delete;
    KeyScope& operator=(const KeyScope&) = delete;

   private:
    RestartGuard& m_guard;
    bool m_outer;
  };

  void MarkEnd();                     // a sweep ended or a note closed: now
  bool RefusesKeyStart() const;       // inside a KeyScope, within the guard of MarkEnd
  void WatchSpaceOn(QWidget* button, std::function<bool()> idle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool WithinGuard() const;           // less than the guard time since MarkEnd

  bool m_inKey = false;               // a key is being handled by the dialog keyboard
  bool m_marked = false;              // MarkEnd was called
  std::chrono::steady_clock::time_point m_endedAt{};  // its moment
  QWidget* m_button = nullptr;        // the search button
  std::function<bool()> m_idle;       // no sweep runs
};
