// The Qt window of a dialog: it turns the window system's close requests, paint events
// and background right clicks into the dialog's messages and system menu. A close request
// that comes while the dialog is disabled (a modal box or dialog over it) is held and
// comes again as soon as the dialog is enabled.
#pragma once

#include <QWidget>

#include "platform/gui/base/win_gui_types.h"

class DialogWidget : public QWidget {
 public:
  DialogWidget(QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags) {}

  void ReleaseHeldClose();  // the held close request, if any, queued again (on enabling)

 protected:
  void closeEvent(QCloseEvent* event) override;              // -> WM_SYSCOMMAND SC_CLOSE
  void paintEvent(QPaintEvent* event) override;              // -> WM_PAINT
  void contextMenuEvent(QContextMenuEvent* event) override;  // background: system menu

 private:
  bool m_closeHeld = false;  // a close request came while the dialog was disabled
};

// Opens hwnd's system menu at screen position x, y; a choice sends WM_SYSCOMMAND.
void OpenSystemMenu(HWND hwnd, int x, int y);
