// InputGuard: a box that has just appeared takes no keys and no clicks for a short time,
// so that what the user was typing or clicking for the window under it cannot answer it.
//
// Rules of use:
//   - Make one on a box before it shows (it watches the box's Show); it lives as long as
//     the box. From the box's showing, for kInputGuardTime, the user's input to the box or
//     its children (keys, shortcuts, input-method text, the pointer) is dropped, and its
//     buttons are drawn as disabled (they stay enabled, so an assistive tool's press and
//     the layer's responder, which click them directly, are never held up).
//   - After the guard time a key acts only from a fresh press: the repeats of a key that was
//     already down when the box appeared, or was pressed during the guard, are dropped
//     until the key has been released and pressed again.
//   - The guard ends at its timer, or at the first event to the box once the guard clock
//     says the time is over, whichever comes first.
//   - InputGuardNow is the guard's clock (steady; a test may replace it, testing.h), and
//     WithinInputGuard tells whether a moment lies less than the guard time back.
#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <chrono>
#include <set>
#include <utility>
#include <vector>

class QAbstractButton;
class QTimer;
class QWidget;

// Half a second: longer than the gap between two keys of a fast typist or a double click,
// so type-ahead meant for the window under a box cannot answer the box, yet short enough
// that a user who reads the box and then answers never waits for it (browsers hold their
// permission prompts for about as long, for the same reason).
constexpr std::chrono::milliseconds kInputGuardTime{500};

std::chrono::steady_clock::time_point InputGuardNow();  // the guard's clock
bool WithinInputGuard(std::chrono::steady_clock::time_point since);  // less than the time ago

class InputGuard : public QObject {
 public:
  explicit InputGuard(QWidget* box);
  ~InputGuard() override;
  InputGuard(const InputGuard&) = delete;
  InputGuard& operator=(const InputGuard&) = delete;

  bool IsGuarding() const { return m_guarding; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Start();         // the box shows: the guard begins
  void EndIfOver();     // the guard ends once its time is over
  void End();           // buttons drawn as they are, keys taken again
  bool TakeKey(QEvent* event);  // after the guard; false: the key event is dropped

  QPointer<QWidget> m_box;                      // the box guarded
  QTimer* m_timer = nullptr;                    // ends the guard on time
  bool m_started = false;                       // the box has shown
  bool m_guarding = false;                      // the guard time is running
  std::chrono::steady_clock::time_point m_shownAt{};  // when the box showed
  std::set<int> m_fresh;                        // keys pressed since the guard ended, still down
  std::vector<std::pair<QPointer<QAbstractButton>, QPalette>> m_looks;  // buttons' own palettes
};
