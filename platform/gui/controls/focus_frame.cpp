// The style's focus rectangle, drawn by controls that the style leaves without one.
#include "platform/gui/controls/focus_frame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

bool ShowsFocusFrame(const QWidget* control) {
  return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void DrawFocusFrame(QPainter& painter, const QWidget* control, const QRect& rect, const QColor& background) {
  QStyleOptionFocusRect focus;
  focus.initFrom(control);
  focus.state |= QStyle::State_KeyboardFocusChange;
  focus.rect = rect;
  focus.backgroundColor = background;
  control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, control);
}
