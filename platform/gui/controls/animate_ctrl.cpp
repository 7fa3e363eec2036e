// CAnimateCtrl's calls as animation messages, and the "SysAnimate32" window class.
#include "platform/gui/controls/animate_ctrl.h"

#include <memory>

#include "platform/gui/controls/animate_ctrl_widget.h"
#include "platform/gui/controls/window_class_registry.h"

namespace {

// Null when the widget is of another kind, so callers test the result before using it.
AnimateCtrlWidget* AnimationOf(HWND hwnd) { return dynamic_cast<AnimateCtrlWidget*>(WidgetOf(hwnd)); }

// The window class: an AnimateCtrlWidget with a CAnimateCtrl as its class object.
std::unique_ptr<CWnd> CreateAnimation(const ControlCreateParams& params) {
  auto object = std::make_unique<CAnimateCtrl>();
  auto* widget = new AnimateCtrlWidget(WidgetOf(params.parent), params.style);
  // On failure the widget must be deleted here, or it would live on as a child of the parent; the
  // class object goes with its unique_ptr.
  if (AttachControl(object.get(), widget, params) == nullptr) {
    delete widget;
    return nullptr;
  }
  return object;
}

const ControlClassRegistration kAnimationClass("SysAnimate32", &CreateAnimation);

}  // namespace

CAnimateCtrl::~CAnimateCtrl() = default;

BOOL CAnimateCtrl::Open(UINT resourceId) {
  return BOOL(::SendMessage(m_hWnd, ACM_OPEN, 0, LPARAM(resourceId)));
}

BOOL CAnimateCtrl::Close() { return BOOL(::SendMessage(m_hWnd, ACM_OPEN, 0, 0)); }

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat) {
  // Frame numbers are cut to 16 bits. Play(0, UINT(-1), UINT(-1)) sends repeat -1 and 0xFFFF0000,
  // whose high word 0xFFFF means the last frame.
  return BOOL(::SendMessage(m_hWnd, ACM_PLAY, WPARAM(int(repeat)),
                            LPARAM(MAKELONG(WORD(from), WORD(to)))));
}

BOOL CAnimateCtrl::Stop() { return BOOL(::SendMessage(m_hWnd, ACM_STOP)); }

BOOL CAnimateCtrl::IsPlaying() const { return BOOL(::SendMessage(m_hWnd, ACM_ISPLAYING)); }

// Goes straight to the widget, not through a message, and does nothing without one.
void CAnimateCtrl::Tick() {
  if (AnimateCtrlWidget* animation = AnimationOf(m_hWnd)) animation->Tick();
}

LRESULT CAnimateCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnimateCtrlWidget* animation = AnimationOf(m_hWnd)) {
    // A separate flag is needed because 0 is also a real answer, such as ACM_ISPLAYING while
    // stopped; only unhandled messages go on to CWnd.
    bool handled = false;
    const LRESULT result = animation->HandleMessage(message, wParam, lParam, &handled);
    if (handled) return result;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
