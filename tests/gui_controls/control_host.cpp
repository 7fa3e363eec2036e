// The control tests' host window.
#include "tests/gui_controls/control_host.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstring>

#include "platform/gui/controls/window_class_registry.h"
#include "platform/gui/window/window_handle.h"

namespace {
constexpr int kListId = 1008;  // the id the list tests use
}

// Routing is by notification code and control id together, so a list made under an id other than
// kListId never reaches OnGetDispInfo.
BEGIN_MESSAGE_MAP(ControlHost, CWnd)
  ON_NOTIFY(LVN_GETDISPINFO, kListId, OnGetDispInfo)  // texts of the list's rows
END_MESSAGE_MAP()

ControlHost::ControlHost(int width, int height) {
  auto* widget = new QWidget;
  widget->resize(width, height);
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(212, 208, 200));
  widget->setPalette(palette);
  NewTopLevelWindow(widget, this, nullptr);
  widget->show();
  // Qt gives keyboard focus only inside the active window, so without this a test's hasFocus()
  // check could fail.
  widget->activateWindow();
  (void)QTest::qWaitForWindowExposed(widget);
  Settle();
}

ControlHost::~ControlHost() { DestroyWindowTree(m_hWnd); }

HWND ControlHost::MakeControl(LPCSTR className, int id, DWORD style, RECT rect) {
  ControlCreateParams params{m_hWnd, className, id, style, 0, CString(), 0, rect};
  HWND hwnd = CreateControl(params);
  Settle();
  return hwnd;
}

QWidget* ControlHost::Widget() const { return WidgetOf(m_hWnd); }

QImage ControlHost::Grab(HWND control) const {
  // grab() paints the widget anew, so an owner-drawn list receives draw requests here too; RGB32
  // makes pixels opaque and comparable with qRgb values.
  return WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ControlHost::OnGetDispInfo(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  const LVITEM& item = info->item;
  // Recorded before m_answer runs, since the answer may fill the buffer or repoint pszText, and
  // emptyBuffer must describe the request as it arrived.
  m_requests.push_back({item.mask, item.iItem, item.iSubItem, item.cchTextMax, item.lParam,
                      item.pszText != nullptr && item.cchTextMax > 0 && item.pszText[0] == '\0'});
  if (m_answer) m_answer(*info);
  *result = 0;
}

void Settle() {
  // Handling one event can post another, such as a repaint, so later passes pick up what earlier
  // ones queued.
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
  }
}
