// CloseOverBox: a close request to the main window while a modal box over a running sweep
// is open (the question, a note, the About box) closes the box, as the box's own close
// does (the question then answers No), so that the close stops the sweep at once. The
// request itself goes on: the window holds it while disabled and takes it again once the
// box is gone (dialog_widget.h), where it stops the sweep as any close does.
//
// Rules of use: Watch(window) once the window exists; sweepRunning tells whether a sweep
// is under way. Without a sweep a close waits for the box, as before.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

class CloseOverBox : public QObject {
 public:
  explicit CloseOverBox(std::function<bool()> sweepRunning);
  void Watch(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CloseBoxesOver(QWidget* window);  // every visible window owned by it

  std::function<bool()> m_sweepRunning;
  QWidget* m_window = nullptr;
};
