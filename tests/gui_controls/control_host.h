// A top-level window of the layer for control tests: it holds controls made through
// their window classes, answers the list's text requests through its message map, and
// records every request it saw.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/window/wnd.h"

class QWidget;

// One LVN_GETDISPINFO request as it arrived.
struct DispRequest {
  UINT mask;        // what was asked
  int item;         // row
  int subItem;      // sub-item
  int size;         // cchTextMax
  LPARAM param;     // the row's item parameter
  bool emptyBuffer; // the buffer arrived holding the empty text
};

class ControlHost : public CWnd {
 public:
  ControlHost(int width, int height);  // shown and exposed
  ~ControlHost() override;

  // Makes a control of `className` with `id`, `style` at `rect` (pixels).
  HWND MakeControl(LPCSTR className, int id, DWORD style, RECT rect);
  QWidget* Widget() const;             // the top-level widget
  QImage Grab(HWND control) const;     // the control's pixels as painted now

  // The answer to a text request; the default writes nothing.
  std::function<void(NMLVDISPINFO&)> m_answer;
  std::vector<DispRequest> m_requests;  // every request, in order

 protected:
  void OnGetDispInfo(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

// Waits until Qt has handled everything pending (paints included).
void Settle();
