// The list view's window: layout, owner-drawn painting, selection by mouse and keys,
// and the list-view messages.
#include "platform/gui/controls/list_view_widget.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

#include "platform/gui/draw/cdc_handle.h"
#include "platform/gui/text/cstring.h"
#include "platform/gui/base/draw_item_struct.h"
#include "platform/gui/controls/list_view_accessible.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/window/wnd.h"

namespace {

constexpr int kDefaultColumnWidth = 100;  // a column inserted without a width
constexpr int kMinRowHeight = 16;         // rows are at least a small icon high
constexpr int kWheelRows = 3;             // rows one wheel step scrolls

// Copies `text` into a caller's buffer of `size` bytes, zero included; returns bytes copied.
int CopyBounded(const char* text, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::size_t n = text ? strnlen(text, std::size_t(size) - 1) : 0;
  if (n) std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return int(n);
}

}  // namespace

ListViewWidget::ListViewWidget(QWidget* parent, DWORD style)
    : QWidget(parent),
      m_style(style),
      m_border((style & WS_BORDER) ? 1 : 0),
      m_rows((style & LVS_SINGLESEL) != 0),
      m_headings(new QStandardItemModel(0, 0, this)),
      m_header(new QHeaderView(Qt::Horizontal, this)),
      m_scroll(new QScrollBar(Qt::Vertical, this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);

  // header: sizable sections, no sorting, clicks change nothing
  m_header->setModel(m_headings);
  m_header->setSectionsClickable(false);
  m_header->setSectionsMovable(false);
  m_header->setStretchLastSection(false);
  m_header->setMinimumSectionSize(0);
  m_header->setSectionResizeMode(QHeaderView::Interactive);
  m_header->setFocusPolicy(Qt::NoFocus);
  m_header->setVisible(!(style & LVS_NOCOLUMNHEADER));
  QObject::connect(m_header, &QHeaderView::sectionResized, this, [this](int c, int, int width) {
    if (m_syncingHeader || !m_rows.ValidColumn(c)) return;
    m_rows.Column(c).width = width;
    RedrawAll();
  });

  // scroll bar: by rows
  m_scroll->setFocusPolicy(Qt::NoFocus);
  m_scroll->setSingleStep(1);
  m_scroll->hide();
  QObject::connect(m_scroll, &QScrollBar::valueChanged, this, [this](int top) { ScrollTo(top); });
  Relayout();
}

ListViewWidget::~ListViewWidget() = default;

// geometry

int ListViewWidget::RowHeight() const {
  return std::max(kMinRowHeight, fontMetrics().height() + 2);
}

int ListViewWidget::HeaderHeight() const {
  return (m_style & LVS_NOCOLUMNHEADER) ? 0 : m_header->sizeHint().height();
}

int ListViewWidget::ClientWidth() const {
  return std::max(0, width() - 2 * m_border - (m_scroll->isHidden() ? 0 : m_scroll->width()));
}

int ListViewWidget::ClientHeight() const { return std::max(0, height() - 2 * m_border); }

int ListViewWidget::CountPerPage() const {
  return std::max(0, (ClientHeight() - HeaderHeight()) / RowHeight());
}

RECT ListViewWidget::RowBounds(int row) const {
  const LONG top = HeaderHeight() + (row - m_top) * RowHeight();
  return RECT{0, top, m_rows.TotalWidth(), top + RowHeight()};
}

QRect ListViewWidget::ToWidget(const RECT& r) const {
  return QRect(r.left + m_border, r.top + m_border, r.right - r.left, r.bottom - r.top);
}

int ListViewWidget::RowAt(QPoint pos) const {
  const int x = pos.x() - m_border, y = pos.y() - m_border - HeaderHeight();
  if (y < 0 || x < 0 || x >= std::min(ClientWidth(), m_rows.TotalWidth())) return -1;
  const int row = m_top + y / RowHeight();
  return m_rows.Valid(row) ? row : -1;
}

void ListViewWidget::Relayout() {
  const int perPage = CountPerPage();
  const int maxTop = std::max(0, m_rows.Count() - perPage);
  const bool overflow = m_rows.Count() > perPage;
  const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  m_scroll->setVisible(overflow);
  m_scroll->setGeometry(width() - m_border - barWidth, m_border, barWidth, ClientHeight());
  {
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setRange(0, maxTop);
    m_scroll->setPageStep(std::max(1, perPage));
    m_scroll->setValue(std::min(m_top, maxTop));
  }
  m_header->setGeometry(m_border, m_border, ClientWidth(), m_header->sizeHint().height());
  if (m_top > maxTop) ScrollTo(maxTop);
}

void ListViewWidget::ScrollTo(int top) {
  top = std::clamp(top, 0, std::max(0, m_rows.Count() - CountPerPage()));
  if (top == m_top) return;
  m_top = top;
  {
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setValue(m_top);
  }
  RedrawAll();
}

void ListViewWidget::EnsureVisible(int row) {
  if (!m_rows.Valid(row)) return;
  const int perPage = std::max(1, CountPerPage());
  if (row < m_top) ScrollTo(row);
  else if (row >= m_top + perPage) ScrollTo(row - perPage + 1);
}

// painting

void ListViewWidget::Redraw(int row, UINT action) {
  if (!m_rows.Valid(row) || action == 0) return;
  m_pending[row] |= action;
  update(ToWidget(RowBounds(row)).intersected(rect()));
}

void ListViewWidget::RedrawAll() {
  m_pending.clear();
  m_entire = true;
  update();
}

void ListViewWidget::Apply(const std::vector<ListViewStateChange>& changes) {
  for (const ListViewStateChange& c : changes) {
    UINT action = 0;
    if (c.bits & (LVIS_SELECTED | LVIS_DROPHILITED)) action |= ODA_SELECT;
    if (c.bits & LVIS_FOCUSED) action |= ODA_FOCUS;
    if (c.bits & LVIS_CUT) action |= ODA_DRAWENTIRE;
    Redraw(c.row, action);
  }
  ListViewStatesChanged(this, changes);
}

void ListViewWidget::FocusChanged() {
  const int focused = m_rows.Focused();
  if (focused < 0) return RedrawAll();  // the focus frame around the rows comes or goes
  Redraw(focused, ODA_FOCUS);
  for (int row = m_rows.Find(-1, LVIS_SELECTED); row >= 0; row = m_rows.Find(row, LVIS_SELECTED))
    if (row != focused) Redraw(row, ODA_SELECT);
}

void ListViewWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setFont(font());

  // frame and erase
  if (m_border) {
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  const QRect rowsArea(m_border, m_border + HeaderHeight(), ClientWidth(), ClientHeight() - HeaderHeight());
  const QRect area = rowsArea.intersected(event->rect());
  if (area.isEmpty()) return;
  painter.setClipRect(area);
  painter.fillRect(area, palette().color(QPalette::Base));
  painter.translate(m_border, m_border);

  // rows
  const bool entire = m_entire;
  m_entire = false;
  const int last = std::min(m_rows.Count(), m_top + CountPerPage() + 1);
  for (int row = m_top; row < last && row < m_rows.Count(); ++row) {
    const QRect r = ToWidget(RowBounds(row));
    if (!event->region().intersects(r.intersected(area))) continue;
    UINT action = ODA_DRAWENTIRE;
    auto it = m_pending.find(row);
    if (it != m_pending.end()) {
      if (!entire) action = it->second;
      m_pending.erase(it);
    }
    DrawRow(painter, row, action);
  }

  // focus: with no focused row, the rows area shows it
  if (hasFocus() && m_rows.Focused() < 0) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.rect = QRect(0, HeaderHeight(), ClientWidth(), ClientHeight() - HeaderHeight()).adjusted(1, 1, -1, -1);
    focus.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void ListViewWidget::DrawRow(QPainter& painter, int row, UINT action) {
  const HWND self = Self();
  const HWND parent = self ? ::GetParent(self) : nullptr;
  if (parent == nullptr) return;
  const ListViewRow& r = m_rows.Row(row);
  PainterDcHandle dc(painter);
  DRAWITEMSTRUCT request{};
  request.CtlType = ODT_LISTVIEW;
  request.CtlID = UINT(::GetDlgCtrlID(self));
  request.itemID = UINT(row);
  request.itemAction = action;
  request.itemState = ((r.state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                      ((r.state & LVIS_FOCUSED) && hasFocus() ? ODS_FOCUS : 0);
  request.hwndItem = self;
  request.hDC = dc.handle();
  request.rcItem = RowBounds(row);
  request.itemData = ULONG_PTR(r.param);
  ::SendMessage(parent, WM_DRAWITEM, WPARAM(request.CtlID), reinterpret_cast<LPARAM>(&request));
}

void ListViewWidget::resizeEvent(QResizeEvent*) {
  Relayout();
  RedrawAll();
}

void ListViewWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    Relayout();
    RedrawAll();
  }
  QWidget::changeEvent(event);
}

// input

void ListViewWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const int row = RowAt(event->position().toPoint());
  if (row >= 0) {
    Apply(m_rows.SelectOnly(row));
    EnsureVisible(row);
  } else {
    Apply(m_rows.SetState(-1, 0, LVIS_SELECTED));  // a click on no row clears the selection
  }
  event->accept();
}

void ListViewWidget::SelectByKey(int key) {
  const int count = m_rows.Count();
  const int current = m_rows.Focused();
  const int page = std::max(1, CountPerPage());
  const int bottom = std::min(count - 1, m_top + page - 1);
  int target = 0;
  switch (key) {
    case Qt::Key_Up: target = current < 0 ? 0 : current - 1; break;
    case Qt::Key_Down: target = current < 0 ? 0 : current + 1; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count - 1; break;
    // a page key goes to the page's edge first, then a page further
    case Qt::Key_PageUp: target = current > m_top ? m_top : current - (page - 1); break;
    case Qt::Key_PageDown: target = current >= 0 && current < bottom ? bottom : current + (page - 1); break;
    default: return;
  }
  target = std::clamp(target, 0, count - 1);
  Apply(m_rows.SelectOnly(target));
  EnsureVisible(target);
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    ::SendMessage(Self(), WM_COPY, 0, 0);
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) break;
      if (m_rows.Count() > 0) SelectByKey(event->key());
      event->accept();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void ListViewWidget::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0) ScrollTo(m_top - steps * kWheelRows);
  event->accept();
}

// The base handlers repaint the whole widget; the list asks only for the rows whose
// look follows the focus.
bool ListViewWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const int row = RowAt(help->pos());
  const QString tip = row >= 0 ? ClippedRowTip(row) : QString();
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, this, ToWidget(RowBounds(row)));
  }
  return true;
}

QString ListViewWidget::ClippedRowTip(int row) {
  constexpr int kMargin = 2;  // the owner's inset of a cell's text
  QStringList texts;
  bool clipped = false;
  int left = 0;
  for (int c = 0; c < m_rows.ColumnCount(); ++c) {
    const ListViewColumn& column = m_rows.Column(c);
    char buffer[1024];
    FillText(row, column.subItem, buffer, int(sizeof buffer));
    const QString text = CString(buffer).ToDisplayText();
    const int shown = std::min(left + column.width, ClientWidth()) - left - kMargin;
    clipped = clipped || (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > shown);
    texts << text;
    left += column.width;
  }
  return clipped ? texts.join(QLatin1Char('\n')) : QString();
}

void ListViewWidget::focusInEvent(QFocusEvent*) {
  FocusChanged();
  ListViewFocusChanged(this);
}
void ListViewWidget::focusOutEvent(QFocusEvent*) { FocusChanged(); }

// A right click; the keyboard's menu keys reach the window through the dialog's keys.
void ListViewWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Mouse) return event->ignore();
  event->accept();
  const QPoint at = event->globalPos();
  ::SendMessage(Self(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Self()),
                MAKELPARAM(WORD(at.x()), WORD(at.y())));
}

// messages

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
  RedrawAll();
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
  RedrawAll();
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
      RedrawAll();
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
