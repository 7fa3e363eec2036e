// The group box's look: an etched frame whose top line runs through its title.
#include "platform/gui/controls/group_box_widget.h"

#include <QPainter>
#include <QPalette>

GroupBoxWidget::GroupBoxWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void GroupBoxWidget::setTitle(const QString& title) {
  m_title = title;
  update();
}

void GroupBoxWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFontMetrics metrics(font());
  int line = metrics.height() / 2;
  QRect frame = rect().adjusted(0, line, -1, -1);
  // etched frame: dark line, light line one pixel inside
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  if (m_title.isEmpty()) return;
  // title over the top line, on the dialog's background
  int textWidth = metrics.horizontalAdvance(m_title);
  QRect text(8, 0, qMin(textWidth + 4, qMax(0, width() - 16)), metrics.height());
  painter.fillRect(text, palette().color(QPalette::Window));
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
  painter.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_title);
}
