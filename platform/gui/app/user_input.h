// The one test of "is this user input": the Qt events a user makes with keyboard, mouse,
// wheel, touch or tablet. The layer keeps them from disabled windows; long tasks hold them.
#pragma once

#include <QEvent>

bool IsUserInput(QEvent::Type type);  // true for the events a user makes
