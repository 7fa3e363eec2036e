// The look of a group box: a thin etched frame whose top line runs through the middle of
// its title, as dialog templates expect (the title sits on the frame, not above it).
#pragma once

#include <QString>
#include <QWidget>

class GroupBoxWidget : public QWidget {
 public:
  explicit GroupBoxWidget(QWidget* parent);
  void setTitle(const QString& title);  // the text on the frame
  QString title() const { return m_title; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_title;  // shown on the top line
};
