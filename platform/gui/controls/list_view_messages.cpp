// The list view's messages: rows, columns, states and texts asked and changed by
// LVM_ messages (layout and painting are in list_view_widget.cpp).
#include "platform/gui/controls/list_view_widget.h"

#include <QAccessible>
#include <QHeaderView>
#include <QStandardItemModel>
#include <algorithm>
#include <cstring>

#include "platform/bounded_copy.h"
#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/controls/list_view_accessible.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/window/wnd.h"

namespace {

constexpr int kDefaultColumnWidth = 100;  // a column inserted without a width

}  // namespace

HWND ListViewWidget::Self() const { return HandleOfWidget(this); }

int ListViewWidget::FillText(int row, int subItem, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  if (!m_rows.Valid(row)) return 0;
  const ListViewRow& r = m_rows.Row(row);
  if (!r.callback) return subItem == 0 ? CopyBounded(r.text.c_str(), buffer, size) : 0;

  // ask the parent, handing it the caller's (empty) buffer
  const HWND self = Self();
  const HWND parent = self ? ::GetParent(self) : nullptr;
  if (parent == nullptr) return 0;
  NMLVDISPINFO info{};
  info.hdr.hwndFrom = self;
  info.hdr.idFrom = UINT_PTR(::GetDlgCtrlID(self));
  info.hdr.code = UINT(LVN_GETDISPINFO);
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = subItem;
  info.item.pszText = buffer;
  info.item.cchTextMax = size;
  info.item.lParam = r.param;
  ::SendMessage(parent, WM_NOTIFY, WPARAM(info.hdr.idFrom), reinterpret_cast<LPARAM>(&info));

  // the parent may point at a text of its own instead of filling the buffer
  if (info.item.pszText != buffer && info.item.pszText != nullptr &&
      info.item.pszText != LPSTR_TEXTCALLBACK)
    return CopyBounded(info.item.pszText, buffer, size);
  buffer[size - 1] = '\0';
  return int(std::strlen(buffer));
}

LRESULT ListViewWidget::InsertItem(const void* p) {
  const auto* item = static_cast<const LVITEM*>(p);
  if (item == nullptr || item->iSubItem != 0) return -1;
  ListViewRow row;
  if (item->mask & LVIF_PARAM) row.param = item->lParam;
  if (item->mask & LVIF_IMAGE) row.image = item->iImage;
  if (item->mask & LVIF_STATE) row.state = item->state & item->stateMask;
  if ((item->mask & LVIF_TEXT) && item->pszText != LPSTR_TEXTCALLBACK) {
    row.callback = false;
    if (item->pszText != nullptr) row.text = item->pszText;
  }
  std::vector<ListViewStateChange> changes;
  const int index = m_rows.Insert(item->iItem, std::move(row), &changes);
  if (index < 0) return -1;
  Relayout();
  RedrawAll();
  ListViewRowsChanged(this, QAccessibleTableModelChangeEvent::RowsInserted, index, index);
  return index;
}

LRESULT ListViewWidget::GetItem(void* p) {
  auto* item = static_cast<LVITEM*>(p);
  if (item == nullptr || !m_rows.Valid(item->iItem)) return FALSE;
  const ListViewRow& r = m_rows.Row(item->iItem);
  if (item->mask & LVIF_STATE) item->state = r.state & item->stateMask;
  if (item->mask & LVIF_IMAGE) item->iImage = r.image;
  if (item->mask & LVIF_PARAM) item->lParam = r.param;
  if (item->mask & LVIF_TEXT) FillText(item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
  return TRUE;
}

LRESULT ListViewWidget::SetItem(const void* p) {
  const auto* item = static_cast<const LVITEM*>(p);
  if (item == nullptr || !m_rows.Valid(item->iItem) || item->iSubItem != 0) return FALSE;
  ListViewRow& r = m_rows.Row(item->iItem);
  if (item->mask & LVIF_PARAM) r.param = item->lParam;
  if (item->mask & LVIF_IMAGE) r.image = item->iImage;
  if (item->mask & LVIF_TEXT) {
    r.callback = item->pszText == LPSTR_TEXTCALLBACK;
    r.text = r.callback || item->pszText == nullptr ? std::string() : std::string(item->pszText);
  }
  if (item->mask & LVIF_STATE) Apply(m_rows.SetState(item->iItem, item->state, item->stateMask));
  Redraw(item->iItem, ODA_DRAWENTIRE);
  return TRUE;
}

LRESULT ListViewWidget::GetItemRect(int row, RECT* rect) const {
  if (rect == nullptr || !m_rows.Valid(row)) return FALSE;
  const int code = rect->left;
  RECT r = RowBounds(row);
  if (code == LVIR_ICON) {
    r.right = r.left;
  } else if (code == LVIR_LABEL) {
    r.right = r.left + (m_rows.ColumnCount() > 0 ? m_rows.Column(0).width : 0);
  } else if (code != LVIR_BOUNDS && code != LVIR_SELECTBOUNDS) {
    return FALSE;
  }
  *rect = r;
  return TRUE;
}

LRESULT ListViewWidget::InsertColumn(int index, const void* p) {
  const auto* column = static_cast<const LVCOLUMN*>(p);
  if (column == nullptr) return -1;
  ListViewColumn c;
  c.format = (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT;
  c.width = (column->mask & LVCF_WIDTH) ? std::max(0, column->cx) : kDefaultColumnWidth;
  if ((column->mask & LVCF_TEXT) && column->pszText != nullptr) c.heading = column->pszText;
  const int at = m_rows.InsertColumn(index, c);
  if (at < 0) return -1;
  m_rows.Column(at).subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : at;

  // the header's section
  const QSignalBlocker quiet(m_header);
  m_syncingHeader = true;
  m_headings->insertColumn(at);
  auto* heading = new QStandardItem(QString::fromUtf8(c.heading.c_str()));
  const Qt::Alignment align = c.format == LVCFMT_RIGHT ? Qt::AlignRight
                              : c.format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
  heading->setTextAlignment(align | Qt::AlignVCenter);
  m_headings->setHorizontalHeaderItem(at, heading);
  for (int i = 0; i < m_rows.ColumnCount(); ++i) m_header->resizeSection(i, m_rows.Column(i).width);
  m_syncingHeader = false;
  ColumnsChanged();
  return at;
}

LRESULT ListViewWidget::GetColumn(int index, void* p) const {
  auto* column = static_cast<LVCOLUMN*>(p);
  if (column == nullptr || !m_rows.ValidColumn(index)) return FALSE;
  const ListViewColumn& c = m_rows.Column(index);
  if (column->mask & LVCF_FMT) column->fmt = c.format;
  if (column->mask & LVCF_WIDTH) column->cx = c.width;
  if (column->mask & LVCF_SUBITEM) column->iSubItem = c.subItem;
  if (column->mask & LVCF_TEXT) CopyBounded(c.heading.c_str(), column->pszText, column->cchTextMax);
  return TRUE;
}

LRESULT ListViewWidget::SetColumnWidth(int index, int width) {
  if (!m_rows.ValidColumn(index)) return FALSE;
  m_rows.Column(index).width = std::max(0, width);
  m_syncingHeader = true;
  m_header->resizeSection(index, m_rows.Column(index).width);
  m_syncingHeader = false;
  ColumnsChanged();
  return TRUE;
}

LRESULT ListViewWidget::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  const int index = int(wParam);
  switch (message) {
    case LVM_GETITEMCOUNT: return m_rows.Count();
    case LVM_GETITEM: return GetItem(reinterpret_cast<void*>(lParam));
    case LVM_SETITEM: return SetItem(reinterpret_cast<const void*>(lParam));
    case LVM_INSERTITEM: return InsertItem(reinterpret_cast<const void*>(lParam));
    case LVM_DELETEITEM:
      if (!m_rows.Delete(index)) return FALSE;
      Relayout();
      RedrawAll();
      ListViewRowsChanged(this, QAccessibleTableModelChangeEvent::RowsRemoved, index, index);
      return TRUE;
    case LVM_DELETEALLITEMS:
      m_rows.Clear();
      m_top = 0;
      Relayout();
      RedrawAll();
      ListViewRowsChanged(this, QAccessibleTableModelChangeEvent::ModelReset, -1, -1);
      return TRUE;
    case LVM_GETNEXTITEM: return m_rows.Find(index, UINT(lParam) & (LVNI_FOCUSED | LVNI_SELECTED));
    case LVM_GETITEMRECT: return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LVM_ENSUREVISIBLE:
      EnsureVisible(index);
      return m_rows.Valid(index);
    case LVM_GETCOLUMN: return GetColumn(index, reinterpret_cast<void*>(lParam));
    case LVM_INSERTCOLUMN: return InsertColumn(index, reinterpret_cast<const void*>(lParam));
    case LVM_DELETECOLUMN:
      if (!m_rows.DeleteColumn(index)) return FALSE;
      m_headings->removeColumn(index);
      ColumnsChanged();
      return TRUE;
    case LVM_GETCOLUMNWIDTH: return m_rows.ValidColumn(index) ? m_rows.Column(index).width : 0;
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(index, int(lParam));
    case LVM_GETTOPINDEX: return m_top;
    case LVM_GETCOUNTPERPAGE: return CountPerPage();
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (item == nullptr || (index != -1 && !m_rows.Valid(index))) return FALSE;
      Apply(m_rows.SetState(index, item->state, item->stateMask));
      return TRUE;
    }
    case LVM_GETITEMSTATE: return m_rows.Valid(index) ? LRESULT(m_rows.Row(index).state & UINT(lParam)) : 0;
    case LVM_GETITEMTEXT: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      return item ? FillText(index, item->iSubItem, item->pszText, item->cchTextMax) : 0;
    }
    case LVM_GETSELECTEDCOUNT: {
      int n = 0;
      for (int row = m_rows.Find(-1, LVIS_SELECTED); row >= 0; row = m_rows.Find(row, LVIS_SELECTED)) ++n;
      return n;
    }
    default:
      *handled = false;
      return 0;
  }
}
