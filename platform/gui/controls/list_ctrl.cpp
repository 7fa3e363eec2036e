// CListCtrl's calls as list-view messages, the owner-draw reflection, and the
// "SysListView32" window class.
#include "platform/gui/controls/list_ctrl.h"

#include <memory>

#include "platform/gui/controls/list_view_copy.h"
#include "platform/gui/controls/list_view_widget.h"
#include "platform/gui/controls/window_class_registry.h"

namespace {

constexpr int kFirstTextBuffer = 256;     // GetItemText's first buffer, in bytes
constexpr int kLastTextBuffer = 1 << 24;  // where GetItemText stops doubling

// Null when the window has no widget or one of another type; DefWindowProc then leaves the message
// to the base class.
ListViewWidget* ListViewOf(HWND hwnd) { return dynamic_cast<ListViewWidget*>(WidgetOf(hwnd)); }

// The window class: a ListViewWidget with a CListCtrl as its class object.
std::unique_ptr<CWnd> CreateListView(const ControlCreateParams& params) {
  auto object = std::make_unique<CListCtrl>();
  auto* widget = new ListViewWidget(WidgetOf(params.parent), params.style);
  // On failure the new widget is deleted here, and the class object goes with its unique_ptr.
  if (AttachControl(object.get(), widget, params) == nullptr) {
    delete widget;
    return nullptr;
  }
  return object;
}

// A namespace-scope object, so the class name is registered during static initialisation without
// an explicit call.
const ControlClassRegistration kListViewClass("SysListView32", &CreateListView);

}  // namespace

CListCtrl::~CListCtrl() = default;

// The calls below go through the window as messages rather than straight to the widget, so a class
// object that handles a message itself sees them too. The rest reach ListViewWidget through
// DefWindowProc.
LRESULT CListCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

// columns

int CListCtrl::InsertColumn(int column, LPCSTR heading, int format, int width, int subItem) {
  LVCOLUMN info{};
  info.mask = LVCF_FMT | LVCF_TEXT;
  info.fmt = format;
  info.pszText = const_cast<LPSTR>(heading);
  // For width and subItem, -1 means "not given": the mask bit stays clear, so the receiver can
  // tell a missing value from a real 0.
  if (width != -1) {
    info.mask |= LVCF_WIDTH;
    info.cx = width;
  }
  if (subItem != -1) {
    info.mask |= LVCF_SUBITEM;
    info.iSubItem = subItem;
  }
  return int(Send(LVM_INSERTCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
  return BOOL(Send(LVM_GETCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(info)));
}

int CListCtrl::GetColumnWidth(int column) const { return int(Send(LVM_GETCOLUMNWIDTH, WPARAM(column))); }

// rows

int CListCtrl::InsertItem(const LVITEM* item) {
  return int(Send(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// The mask says which of the other arguments count, so values without their mask bit are just
// carried along.
int CListCtrl::InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image,
                          LPARAM param) {
  LVITEM info{};
  info.mask = mask;
  info.iItem = item;
  info.pszText = const_cast<LPSTR>(text);
  info.state = state;
  info.stateMask = stateMask;
  info.iImage = image;
  info.lParam = param;
  return InsertItem(&info);
}

int CListCtrl::GetItemCount() const { return int(Send(LVM_GETITEMCOUNT)); }

BOOL CListCtrl::GetItem(LVITEM* item) const {
  return BOOL(Send(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM info{};
  info.state = state;
  // The mask names the bits to change. State 0 with mask LVIS_SELECTED clears the selection and
  // leaves the focus bit alone.
  info.stateMask = mask;
  return BOOL(Send(LVM_SETITEMSTATE, WPARAM(item), reinterpret_cast<LPARAM>(&info)));
}

ULONG_PTR CListCtrl::GetItemData(int item) const {
  LVITEM info{};
  info.mask = LVIF_PARAM;
  info.iItem = item;
  // A failed read gives 0, which callers cannot tell from an item whose stored value is 0.
  return GetItem(&info) ? ULONG_PTR(info.lParam) : 0;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  std::string buffer;
  int size = kFirstTextBuffer;
  int length = 0;
  for (;;) {
    buffer.assign(std::size_t(size), '\0');
    length = GetItemText(item, subItem, buffer.data(), size);
    // A result of size - 1 means the buffer was filled and the text may have been cut, so it is
    // read again with twice the room. A 300-byte text returns 255 from 256 bytes, then 300 from
    // 512, and the loop ends. A text of exactly 255 bytes costs one extra pass. At 1 << 24 bytes
    // the loop accepts what it has.
    if (length != size - 1 || size >= kLastTextBuffer) break;
    size *= 2;
  }
  // Cuts off the zero bytes left after the text, which would otherwise become part of the string.
  buffer.resize(std::size_t(length));
  return CString(std::move(buffer));
}

int CListCtrl::GetItemText(int item, int subItem, LPSTR buffer, int size) const {
  LVITEM info{};
  info.iSubItem = subItem;
  info.pszText = buffer;
  info.cchTextMax = size;
  return int(Send(LVM_GETITEMTEXT, WPARAM(item), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (rect == nullptr) return FALSE;
  // LVM_GETITEMRECT takes the wanted part of the item in rect->left and returns the rectangle in
  // the same structure. The structure is thus written before the send, which is why null is
  // refused first.
  rect->left = LONG(code);
  return BOOL(Send(LVM_GETITEMRECT, WPARAM(item), reinterpret_cast<LPARAM>(rect)));
}

int CListCtrl::GetNextItem(int start, int flags) const {
  return int(Send(LVM_GETNEXTITEM, WPARAM(start), LPARAM(flags)));
}

int CListCtrl::GetTopIndex() const { return int(Send(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return int(Send(LVM_GETCOUNTPERPAGE)); }
int CListCtrl::GetSelectedCount() const { return int(Send(LVM_GETSELECTEDCOUNT)); }

// drawing and the class's messages

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Copying is answered here, ahead of the widget, so WM_COPY never reaches HandleMessage.
  if (message == WM_COPY) return CopySelectedRow(m_hWnd);
  if (ListViewWidget* list = ListViewOf(m_hWnd)) {
    // A separate flag is needed because 0 is a valid result and cannot mean "not handled".
    bool handled = false;
    const LRESULT result = list->HandleMessage(message, wParam, lParam, &handled);
    if (handled) return result;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// The parent hands WM_DRAWITEM back to the list, so the drawing code sits in the list's own
// DrawItem. Returning TRUE reports the message as handled, and *result is the answer to its
// sender; a caller that needs no answer may pass null.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (result != nullptr) *result = TRUE;
  return TRUE;
}
