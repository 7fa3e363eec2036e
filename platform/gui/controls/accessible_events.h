// The one way the layer's accessibility events leave it: to Qt, which passes them to the
// desktop's assistive technology (AT-SPI) when one listens, and to an observer that
// tests may install to see them without one.
//
// Rules of use:
//   - Call AccessibleEventsWanted first and build the event only when it says yes.
//   - The observer sees each event before Qt does; install null to remove it.
#pragma once

#include <functional>

class QAccessibleEvent;

using AccessibleEventObserver = std::function<void(QAccessibleEvent* event)>;

bool AccessibleEventsWanted();  // assistive technology listens, or an observer is set
void SendAccessibleEvent(QAccessibleEvent* event);
void SetAccessibleEventObserver(AccessibleEventObserver observer);
