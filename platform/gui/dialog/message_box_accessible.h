// A message box as assistive technology reads it: an alert named by its caption whose value
// is the box's text as the caller gave it, without the break marks the box adds so that a
// long path wraps for the eye (break_anywhere.h). Qt's own interface reads its text from the
// box's label, marks and all.
//
// Rules of use:
//   - MessageBox (message_box.cpp) calls SetAccessibleText on each box before it shows it;
//     the first call installs the factory. A box never given its text keeps Qt's own
//     interface.
#pragma once

class QMessageBox;
class QString;

// Has assistive technology read `box` as `text` (its text before any break marks).
void SetAccessibleText(QMessageBox& box, const QString& text);
