// Finds the static that names a control, from where the dialog template placed both.
#include "platform/gui/controls/control_label.h"

#include <QRect>
#include <QWidget>
#include <climits>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/text/mnemonic_text.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

bool IsTextStatic(HWND hwnd) {
  return IsClass(hwnd, "static") && (hwnd->m_style & SS_TYPEMASK) != SS_ICON &&
         (GetWindowStyle(hwnd) & WS_VISIBLE) && !hwnd->m_text.IsEmpty();
}

// The gap from label to control when the label sits to its left on the same line, or
// INT_MAX.
int GapLeft(const QRect& label, const QRect& control) {
  const bool sameLine = label.top() <= control.bottom() && control.top() <= label.bottom();
  const int gap = control.left() - (label.left() + label.width());
  return sameLine && gap >= 0 ? gap : INT_MAX;
}

// The gap when the label sits above the control, overlapping it sideways, or INT_MAX.
int GapAbove(const QRect& label, const QRect& control) {
  const bool overlaps = label.left() <= control.right() && control.left() <= label.right();
  const int gap = control.top() - (label.top() + label.height());
  return overlaps && gap >= 0 ? gap : INT_MAX;
}

}  // namespace

HWND LabelOf(HWND control) {
  QWidget* widget = WidgetOf(control);
  HWND dialog = ::GetParent(control);
  if (!widget || !IsWindow(dialog) || control->m_topLevel) return nullptr;
  const QRect place = widget->geometry();
  HWND best = nullptr;
  long bestScore = LONG_MAX;
  for (const auto& child : dialog->m_children) {
    HWND label = child.get();
    QWidget* labelWidget = WidgetOf(label);
    if (label == control || !labelWidget || !IsTextStatic(label)) continue;
    const QRect at = labelWidget->geometry();
    const int left = GapLeft(at, place), above = GapAbove(at, place);
    // left wins a tie: the score doubles each gap and adds one for "above"
    const long score = left <= at.height() ? 2L * left
                       : above <= at.height() ? 2L * above + 1 : LONG_MAX;
    if (score < bestScore) {
      bestScore = score;
      best = label;
    }
  }
  return best;
}

QString LabelTextOf(HWND control) {
  HWND label = LabelOf(control);
  return label ? DisplayWithoutMnemonic(label->m_text) : QString();
}
