// The animation control's window: holds a decoded clip, shows one frame, and plays a
// range of frames on a timer at the clip's rate.
//
// Timeline: playing starts on `from` at the moment of the play request; the frame due at
// time t is from + (t / usPerFrame) mod (to - from + 1), until `repeat` passes are done
// (repeat -1: never), after which the control stands on `to`. The timer and Tick() both
// show the frame due now, so an owner that runs long without dispatching events can
// call Tick() to keep the picture moving.
//
// Rules of use:
//   - Made by the "SysAnimate32" factory (animate_ctrl.cpp); its messages arrive through
//     CAnimateCtrl::DefWindowProc, which calls HandleMessage.
//   - While it has the keyboard focus (it is a Tab stop) it draws the style's focus
//     rectangle along its edge, over the frame shown.
//   - With ACS_TRANSPARENT the colour of the first frame's top-left pixel is not painted,
//     so the parent's background shows there. Without ACS_CENTER the window takes the
//     clip's frame size when a clip opens; with it the frame is centred in the window.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gui/base/win_gui_types.h"

class AnimateCtrlWidget : public QWidget {
 public:
  AnimateCtrlWidget(QWidget* parent, DWORD style);

  // Handles an animation message; *handled false for messages that are not the class's.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

  bool Open(const BYTE* data, std::size_t size);  // false: malformed, control left empty
  void Close();                                   // empty, nothing shown
  bool Play(int repeat, UINT from, UINT to);      // false with no clip or from > to
  void Stop();                                    // stands on the frame shown
  void Tick();                                    // shows the frame due now, painted at once

  int FrameCount() const { return int(m_frames.size()); }
  int CurrentFrame() const { return m_current; }   // the frame shown, -1 when empty
  bool IsPlaying() const { return m_playing; }
  const QImage& Frame(int index) const { return m_frames[std::size_t(index)]; }

  // The clock the timeline reads, in microseconds (a steady clock unless replaced).
  void SetClock(std::function<std::int64_t()> microseconds) { m_now = std::move(microseconds); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int DueFrame(bool* finished) const;  // the frame the timeline shows now
  void Advance(bool paintNow);         // moves to the due frame, repaints if it changed
  void ArmTimer();                     // wakes the control when the next frame is due
  void Show(int frame, bool paintNow);

  const DWORD m_style;                  // the ACS_ and WS_ bits it was made with
  std::vector<QImage> m_frames;         // the clip's frames, key colour transparent
  std::int64_t m_usPerFrame = 0;        // microseconds a frame shows
  int m_current = -1;                   // the frame shown
  bool m_playing = false;               // the timeline runs
  int m_from = 0;                       // first frame of the range played
  int m_to = 0;                         // last frame of the range played
  int m_repeat = -1;                    // passes over the range; -1 forever
  std::function<std::int64_t()> m_now;  // the clock, microseconds
  std::int64_t m_startUs = 0;           // the clock at the play request
  QTimer m_timer;                       // single shot, re-armed for each frame
};
