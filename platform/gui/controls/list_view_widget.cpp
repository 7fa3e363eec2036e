// The list view's window: layout, owner-drawn painting, selection by mouse and keys
// (its list-view messages are in list_view_messages.cpp).
#include "platform/gui/controls/list_view_widget.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "platform/gui/base/draw_item_struct.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/focus_frame.h"
#include "platform/gui/controls/list_view_accessible.h"
#include "platform/gui/controls/list_view_reader.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/draw/cdc_handle.h"
#include "platform/gui/text/cstring.h"
#include "platform/gui/text/fold_lines.h"
#include "platform/gui/window/wnd.h"
#include "platform/utf8/shown_text.h"

namespace {

constexpr int kMinRowHeight = 16;         // rows are at least a small icon high
constexpr int kWheelRows = 3;             // rows one wheel step scrolls
constexpr int kSidewaysStep = 16;         // pixels an arrow key or a bar's arrow scrolls sideways

}  // namespace

ListViewWidget::ListViewWidget(QWidget* parent, DWORD style)
    : QWidget(parent),
      m_style(style),
      m_border((style & WS_BORDER) ? 1 : 0),
      m_rows((style & LVS_SINGLESEL) != 0),
      m_headings(new QStandardItemModel(0, 0, this)),
      m_header(new QHeaderView(Qt::Horizontal, this)),
      m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_sideways(new QScrollBar(Qt::Horizontal, this)) {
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
    ColumnsChanged();
  });

  // scroll bar: by rows
  m_scroll->setFocusPolicy(Qt::NoFocus);
  m_scroll->setSingleStep(1);
  m_scroll->hide();
  QObject::connect(m_scroll, &QScrollBar::valueChanged, this, [this](int top) { ScrollTo(top); });

  // sideways: by pixels, while the columns are wider than the list
  m_sideways->setFocusPolicy(Qt::NoFocus);
  m_sideways->setSingleStep(kSidewaysStep);
  m_sideways->hide();
  QObject::connect(m_sideways, &QScrollBar::valueChanged, this, [this](int left) { ScrollSideways(left); });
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
  return std::max(0, width() - 2 * m_border - (m_scroll->isHidden() ? 0 : BarExtent()));
}

int ListViewWidget::ClientHeight() const {
  return std::max(0, height() - 2 * m_border - (m_sideways->isHidden() ? 0 : BarExtent()));
}

int ListViewWidget::BarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

int ListViewWidget::CountPerPage() const {
  return std::max(0, (ClientHeight() - HeaderHeight()) / RowHeight());
}

RECT ListViewWidget::RowBounds(int row) const {
  const LONG top = HeaderHeight() + (row - m_top) * RowHeight();
  return RECT{-m_left, top, m_rows.TotalWidth() - m_left, top + RowHeight()};
}

QRect ListViewWidget::ToWidget(const RECT& r) const {
  return QRect(r.left + m_border, r.top + m_border, r.right - r.left, r.bottom - r.top);
}

int ListViewWidget::RowAt(QPoint pos) const {
  const int x = pos.x() - m_border, y = pos.y() - m_border - HeaderHeight();
  if (y < 0 || x < 0 || x >= std::min(ClientWidth(), m_rows.TotalWidth() - m_left)) return -1;
  const int row = m_top + y / RowHeight();
  return m_rows.Valid(row) ? row : -1;
}

// Each bar shows while its direction overflows; a bar takes room from the other
// direction, so the second pass sees what the first one showed.
void ListViewWidget::Relayout() {
  const int bar = BarExtent();
  const int inner = std::max(0, width() - 2 * m_border), innerHeight = std::max(0, height() - 2 * m_border);
  bool down = false, sideways = false;
  for (int pass = 0; pass < 2; ++pass) {
    const int rowsHeight = innerHeight - (sideways ? bar : 0) - HeaderHeight();
    down = m_rows.Count() > std::max(0, rowsHeight / RowHeight());
    sideways = m_rows.TotalWidth() > inner - (down ? bar : 0);
  }
  m_scroll->setVisible(down);
  m_sideways->setVisible(sideways);
  const int perPage = CountPerPage();
  const int maxTop = std::max(0, m_rows.Count() - perPage);
  const int maxLeft = std::max(0, m_rows.TotalWidth() - ClientWidth());
  m_scroll->setGeometry(width() - m_border - bar, m_border, bar, ClientHeight());
  m_sideways->setGeometry(m_border, height() - m_border - bar, ClientWidth(), bar);
  {
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setRange(0, maxTop);
    m_scroll->setPageStep(std::max(1, perPage));
    m_scroll->setValue(std::min(m_top, maxTop));
  }
  {
    const QSignalBlocker quiet(m_sideways);
    m_sideways->setRange(0, maxLeft);
    m_sideways->setPageStep(std::max(1, ClientWidth()));
    m_sideways->setValue(std::min(m_left, maxLeft));
  }
  m_header->setGeometry(m_border, m_border, ClientWidth(), m_header->sizeHint().height());
  if (m_top > maxTop) ScrollTo(maxTop);
  if (m_left > maxLeft) ScrollSideways(maxLeft);
}

void ListViewWidget::ColumnsChanged() {
  Relayout();
  RedrawAll();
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

void ListViewWidget::ScrollSideways(int left) {
  left = std::clamp(left, 0, std::max(0, m_rows.TotalWidth() - ClientWidth()));
  if (left == m_left) return;
  m_left = left;
  {
    const QSignalBlocker quiet(m_sideways);
    m_sideways->setValue(m_left);
  }
  m_header->setOffset(m_left);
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
  if (!m_scroll->isHidden() && !m_sideways->isHidden()) {  // the corner between the bars
    painter.fillRect(QRect(m_border + ClientWidth(), m_border + ClientHeight(), BarExtent(), BarExtent()),
                     palette().color(QPalette::Window));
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
    const QRect rows(0, HeaderHeight(), ClientWidth(), ClientHeight() - HeaderHeight());
    DrawFocusFrame(painter, this, rows.adjusted(1, 1, -1, -1), palette().color(QPalette::Base));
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

void ListViewWidget::MoveByKey(int key, bool focusOnly) {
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
  Apply(focusOnly ? m_rows.SetState(target, LVIS_FOCUSED, LVIS_FOCUSED) : m_rows.SelectOnly(target));
  EnsureVisible(target);
}

void ListViewWidget::SelectFocusedByKey(bool toggle) {
  const int focused = m_rows.Focused();
  if (focused < 0) return;
  const bool selected = (m_rows.Row(focused).state & LVIS_SELECTED) != 0;
  if (toggle) Apply(m_rows.SetState(focused, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED));
  else Apply(m_rows.SelectOnly(focused));
  EnsureVisible(focused);
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    ::SendMessage(Self(), WM_COPY, 0, 0);
    event->accept();
    return;
  }
  // with Ctrl the keys move the focus row alone, and Ctrl+Space toggles its selection;
  // Shift changes nothing in a list of single selection
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const bool ctrl = mods == Qt::ControlModifier;
  if (mods != Qt::NoModifier && !ctrl) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (m_rows.Count() > 0) MoveByKey(event->key(), ctrl);
      event->accept();
      return;
    case Qt::Key_Space:
      SelectFocusedByKey(ctrl);
      event->accept();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
      ScrollSideways(m_left + (event->key() == Qt::Key_Left ? -kSidewaysStep : kSidewaysStep));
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
  const int sideSteps = event->angleDelta().x() / 120;
  if (sideSteps != 0) ScrollSideways(m_left - sideSteps * kWheelRows * kSidewaysStep);
  event->accept();
}

// The base handlers repaint the whole widget; the list asks only for the rows whose
// look follows the focus.
bool ListViewWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const int row = RowAt(help->pos());
  const QString tip = row >= 0 ? RowTip(row) : QString();
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), AsPlainTip(FoldedToScreen(tip, help->globalPos())), this,
                       ToWidget(RowBounds(row)));
  }
  return true;
}

// A tooltip draws a text that looks like markup as markup; a row's texts are names, so
// such a text goes as escaped markup that shows its characters as they are.
QString ListViewWidget::AsPlainTip(const QString& tip) {
  return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpacePre) : tip;
}

// A tooltip wraps only at blanks, so a long path would run past the screen's edge: its
// lines are folded to the width of the screen under the pointer, less the tip's frame.
QString ListViewWidget::FoldedToScreen(const QString& tip, QPoint globalPos) const {
  constexpr int kTipChrome = 24;  // the tip's frame and margins, both sides, with room to spare
  const QScreen* screen = QGuiApplication::screenAt(globalPos);
  if (screen == nullptr) screen = this->screen();
  if (screen == nullptr) return tip;
  const int widest = std::max(1, screen->availableGeometry().width() - kTipChrome);
  return FoldedToWidth(tip, QFontMetrics(QToolTip::font()), widest);
}

QString ListViewWidget::RowTip(int row) {
  constexpr int kMargin = 2;  // the owner's inset of a cell's text
  QStringList texts;
  bool clipped = false;
  int left = 0;
  for (int c = 0; c < m_rows.ColumnCount(); ++c) {
    const ListViewColumn& column = m_rows.Column(c);
    char buffer[1024];
    FillText(row, column.subItem, buffer, int(sizeof buffer));
    const QString text = QString::fromStdString(ShownText(buffer));
    const int from = std::max(0, left - m_left), to = std::min(ClientWidth(), left + column.width - m_left);
    const int shown = to - from - kMargin;
    clipped = clipped || (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > shown);
    texts << text;
    left += column.width;
  }
  const QString infoTip = ListInfoTip(Self(), row).ToDisplayText();
  if (!infoTip.isEmpty()) texts << infoTip;
  return clipped || !infoTip.isEmpty() ? texts.join(QLatin1Char('\n')) : QString();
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
