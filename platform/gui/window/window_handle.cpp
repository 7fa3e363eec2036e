// The state behind an HWND and the table of live window handles.
#include "platform/gui/window/window_handle.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <strings.h>
#include <cstring>
#include <unordered_set>

#include "platform/gui/window/menu.h"
#include "platform/gui/window/wnd.h"

namespace {

constexpr const char* kHandleProperty = "tolvane.hwnd";  // widget -> its window

// Every live window, for IsWindow.
std::unordered_set<HWND>& LiveHandles() {
  static std::unordered_set<HWND> live;
  return live;
}

// The top-level records, which own their children's.
std::vector<std::unique_ptr<HWND__>>& TopLevels() {
  static std::vector<std::unique_ptr<HWND__>> windows;
  return windows;
}

void Tag(QWidget* widget, HWND hwnd) {
  widget->setProperty(kHandleProperty, QVariant::fromValue(static_cast<void*>(hwnd)));
}

// Unbinds the objects of hwnd and its children and forgets their widgets.
void Unbind(HWND hwnd) {
  for (auto& child : hwnd->m_children) Unbind(child.get());
  if (hwnd->m_object) hwnd->m_object->m_hWnd = nullptr;
  if (hwnd->m_classObject) hwnd->m_classObject->m_hWnd = nullptr;
  hwnd->m_object = nullptr;
  if (hwnd->m_widget) hwnd->m_widget->setProperty(kHandleProperty, QVariant());
  LiveHandles().erase(hwnd);
}

}  // namespace

HWND__::~HWND__() = default;

HWND NewTopLevelWindow(QWidget* widget, CWnd* object, HWND owner) {
  auto record = std::make_unique<HWND__>();
  HWND hwnd = record.get();
  hwnd->m_widget = widget;
  hwnd->m_object = object;
  hwnd->m_parent = owner;
  hwnd->m_topLevel = true;
  hwnd->m_className = "#32770";
  Tag(widget, hwnd);
  if (object) object->m_hWnd = hwnd;
  LiveHandles().insert(hwnd);
  TopLevels().push_back(std::move(record));
  return hwnd;
}

HWND NewChildWindow(HWND parent, QWidget* widget) {
  auto record = std::make_unique<HWND__>();
  HWND hwnd = record.get();
  hwnd->m_widget = widget;
  hwnd->m_parent = parent;
  Tag(widget, hwnd);
  LiveHandles().insert(hwnd);
  parent->m_children.push_back(std::move(record));
  return hwnd;
}

void DestroyWindowTree(HWND hwnd) {
  if (!IsWindow(hwnd)) return;
  Unbind(hwnd);
  QWidget* widget = hwnd->m_widget.data();
  auto take = [hwnd](std::vector<std::unique_ptr<HWND__>>& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [hwnd](const std::unique_ptr<HWND__>& r) { return r.get() == hwnd; });
    std::unique_ptr<HWND__> record;
    if (it != list.end()) {
      record = std::move(*it);
      list.erase(it);
    }
    return record;
  };
  std::unique_ptr<HWND__> record =
      hwnd->m_topLevel || !hwnd->m_parent ? take(TopLevels()) : take(hwnd->m_parent->m_children);
  delete widget;  // the widget's Qt children go with it
}

BOOL IsWindow(HWND hwnd) { return hwnd && LiveHandles().count(hwnd) != 0; }

HWND HandleOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant v = w->property(kHandleProperty);
    if (v.isValid()) return static_cast<HWND>(v.value<void*>());
    if (w->isWindow()) break;  // another window (a message box, a menu) is not ours
  }
  return nullptr;
}

QWidget* WidgetOf(HWND hwnd) { return IsWindow(hwnd) ? hwnd->m_widget.data() : nullptr; }

namespace {

int OwnersAbove(const QWidget* w) {  // 0 for a window of its own
  int depth = 0;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) ++depth;
  return depth;
}

bool IsOwnedBy(const QWidget* w, const QWidget* owner) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (p == owner) return true;
  }
  return false;
}

}  // namespace

std::vector<QWidget*> ShownWindowsOwnedBy(const QWidget* owner) {
  std::vector<QWidget*> owned;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != owner && w->isVisible() && IsOwnedBy(w, owner)) owned.push_back(w);
  }
  std::stable_sort(owned.begin(), owned.end(),
                   [](const QWidget* a, const QWidget* b) { return OwnersAbove(a) < OwnersAbove(b); });
  return owned;
}

HWND TopLevelOf(HWND hwnd) {
  while (hwnd && !hwnd->m_topLevel) hwnd = hwnd->m_parent;
  return hwnd;
}

bool IsClass(HWND hwnd, const char* className) {
  if (!IsWindow(hwnd) || !className) return false;
  return ::strcasecmp(hwnd->m_className.c_str(), className) == 0;
}

bool IsPainting(HWND hwnd) { return IsWindow(hwnd) && hwnd->m_painting; }
