// The focus frame a control draws itself where the style draws none: the style's focus
// rectangle, shown while the control has the keyboard focus in a window whose focus the
// keyboard has moved (which the dialog's own focus moves count as, so a dialog shows it
// from the start).
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

bool ShowsFocusFrame(const QWidget* control);  // has the focus, and focus cues are on
// Draws the style's focus rectangle along `rect` of `control` on `painter`, over `background`.
void DrawFocusFrame(QPainter& painter, const QWidget* control, const QRect& rect, const QColor& background);
