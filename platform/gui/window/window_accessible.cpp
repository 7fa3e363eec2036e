// Role, name, state and children of the layer's dialogs, group boxes and animations.
#include "platform/gui/window/window_accessible.h"

#include <QWidget>
#include <vector>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/text/mnemonic_text.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

// The controls of `dialog` that are shown, in template order.
std::vector<QWidget*> ShownControls(HWND dialog) {
  // Rebuilt from the records on each call, so an index holds only until a control is shown, hidden
  // or destroyed.
  std::vector<QWidget*> shown;
  if (!IsWindow(dialog)) return shown;
  for (const auto& child : dialog->m_children) {
    QWidget* widget = child->m_widget.data();
    // The widget pointer turns null once Qt has deleted the widget. isHidden() asks about the
    // control's own hidden flag, so hiding the dialog does not by itself empty this list, as a
    // test of isVisible() would.
    if (widget && !widget->isHidden()) shown.push_back(widget);
  }
  return shown;
}

}  // namespace

WindowAccessible::WindowAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

HWND WindowAccessible::Self() const {
  HWND hwnd = HandleOfWidget(widget());
  // HandleOfWidget climbs to the nearest tagged parent, so for an untagged inner widget it would
  // give the enclosing window. Comparing the widgets rejects that answer.
  return hwnd && WidgetOf(hwnd) == widget() ? hwnd : nullptr;
}

bool WindowAccessible::ListsControls() const {
  HWND hwnd = Self();
  return hwnd && hwnd->m_topLevel;
}

QString WindowAccessible::text(QAccessible::Text t) const {
  HWND hwnd = Self();
  if (t != QAccessible::Name || !hwnd) return QAccessibleWidget::text(t);
  if (role() == QAccessible::Animation) return QString();  // a picture has no words
  return DisplayWithoutMnemonic(hwnd->m_text);
}

QAccessible::State WindowAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (widget()->isHidden()) state.invisible = true;
  if (role() != QAccessible::Dialog) state.focusable = false;  // frames and pictures
  return state;
}

int WindowAccessible::childCount() const {
  if (!ListsControls()) return QAccessibleWidget::childCount();
  return int(ShownControls(Self()).size());
}

QAccessibleInterface* WindowAccessible::child(int index) const {
  if (!ListsControls()) return QAccessibleWidget::child(index);
  const std::vector<QWidget*> shown = ShownControls(Self());
  // The list may have shrunk since the caller asked for the count, so an index past its end gives
  // null.
  if (index < 0 || index >= int(shown.size())) return nullptr;
  return QAccessible::queryAccessibleInterface(shown[std::size_t(index)]);
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!ListsControls()) return QAccessibleWidget::indexOfChild(child);
  if (!child) return -1;
  const std::vector<QWidget*> shown = ShownControls(Self());
  // Searches the same list that child() indexes, so the two agree: with three controls of which
  // the second is hidden, the third has index 1.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i] == child->object()) return int(i);
  return -1;
}
