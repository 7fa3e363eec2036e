// CAnimateCtrl: the framework's object for an animation control ("SysAnimate32"), which
// plays an AVI clip of 8-bit RLE frames from the program's "AVI" resources.
//
// Rules of use:
//   - Open(id) (ACM_OPEN with the resource number; the module handle is always the
//     program) shows the clip's first frame, standing still; a missing or malformed
//     clip leaves the control empty and returns FALSE. Open(0)/Close() empties it.
//   - Play(from, to, repeat) (ACM_PLAY: wParam the repeat count, lParam MAKELONG(from,
//     to)): `to` 0xFFFF is the last frame; `from` 0xFFFF (or past the clip) starts at the
//     first; repeat -1 loops until Stop; repeat 0 shows `from` and stands still; n plays
//     the range n times and stands on `to`.
//   - Stop() (ACM_STOP) stands on the frame shown.
//   - Tick(): the owner's way to keep the animation moving while it runs a long task
//     without dispatching events: shows the frame due now and paints it at once. It
//     costs a clock read when no new frame is due, so it may be called often.
#pragma once

#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/wnd.h"

// styles (the class's low bits)
constexpr DWORD ACS_CENTER = 0x0001;       // frame centred; the window keeps its size
constexpr DWORD ACS_TRANSPARENT = 0x0002;  // the clip's background shows the parent's
constexpr DWORD ACS_AUTOPLAY = 0x0004;     // plays, looping, as soon as a clip opens
constexpr DWORD ACS_TIMER = 0x0008;        // accepted: the control always plays on a timer

// messages: wParam / lParam / result
constexpr UINT ACM_OPEN = WM_USER + 100;       // module / resource number (0: close) / TRUE if open
constexpr UINT ACM_PLAY = WM_USER + 101;       // repeat / MAKELONG(from, to) / TRUE if playing
constexpr UINT ACM_STOP = WM_USER + 102;       // - / - / TRUE
constexpr UINT ACM_ISPLAYING = WM_USER + 104;  // - / - / TRUE while playing

class CAnimateCtrl : public CWnd {
 public:
  CAnimateCtrl() = default;
  ~CAnimateCtrl() override;

  BOOL Open(UINT resourceId);                   // ACM_OPEN from the program's resources
  BOOL Close();                                 // ACM_OPEN with nothing
  BOOL Play(UINT from, UINT to, UINT repeat);   // ACM_PLAY; repeat UINT(-1): forever
  BOOL Stop();                                  // ACM_STOP
  BOOL IsPlaying() const;                       // ACM_ISPLAYING
  void Tick();                                  // show the frame due now, painted at once

  // The class's messages (ACM_...).
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
