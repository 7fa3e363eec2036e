// Sends the layer's accessibility events to Qt and to the test observer.
#include "platform/gui/controls/accessible_events.h"

#include <QAccessible>

namespace {

AccessibleEventObserver& Observer() {
  static AccessibleEventObserver observer;
  return observer;
}

}  // namespace

bool AccessibleEventsWanted() { return QAccessible::isActive() || Observer() != nullptr; }

void SendAccessibleEvent(QAccessibleEvent* event) {
  if (Observer()) Observer()(event);
  QAccessible::updateAccessibility(event);
}

void SetAccessibleEventObserver(AccessibleEventObserver observer) { Observer() = std::move(observer); }
