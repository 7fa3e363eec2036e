// The one test of "is this user input": the Qt events a user makes with keyboard, mouse,
// wheel, touch or tablet, and the shortcut look-up Qt sends before a key press. The input
// filter keeps them from disabled windows; the keep-alive holds them during long tasks.
#pragma once

#include <QEvent>

bool IsUserInput(QEvent::Type type);  // true for the events a user makes
