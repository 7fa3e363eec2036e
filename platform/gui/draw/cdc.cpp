// CDC drawing over QPainter: solid fills, opaque text, the inverting focus rectangle and
// three-dimensional edges.
#include "platform/gui/draw/cdc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gui/draw/cdc_handle.h"
#include "platform/gui/resources/icon.h"

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

bool Usable(HDC hdc) { return hdc != nullptr && hdc->m_painter != nullptr && hdc->m_painter->isActive(); }

// Saves the painter's state for one drawing call and restores it after.
class PainterState {
 public:
  explicit PainterState(QPainter& p) : m_p(p) { m_p.save(); }
  ~PainterState() { m_p.restore(); }
  PainterState(const PainterState&) = delete;
  PainterState& operator=(const PainterState&) = delete;

 private:
  QPainter& m_p;  // the painter whose state is kept
};

// One ring of an edge: the top-left colour on the left and top lines, the bottom-right
// colour on the right and bottom lines (which own the top-right and bottom-left corners).
void DrawRing(QPainter& p, const RECT& r, COLORREF topLeft, COLORREF bottomRight, UINT sides) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  if (sides & BF_LEFT) p.fillRect(QRect(r.left, r.top, 1, h - 1), ToQColor(topLeft));
  if (sides & BF_TOP) p.fillRect(QRect(r.left, r.top, w - 1, 1), ToQColor(topLeft));
  if (sides & BF_RIGHT) p.fillRect(QRect(r.right - 1, r.top, 1, h), ToQColor(bottomRight));
  if (sides & BF_BOTTOM) p.fillRect(QRect(r.left, r.bottom - 1, w, 1), ToQColor(bottomRight));
}

// Pixels of the focus rectangle's dotted frame, each once: every other pixel along the
// edge, in a checkerboard fixed to the surface so adjoining frames line up.
std::vector<QPoint> FocusDots(const RECT& r) {
  std::vector<QPoint> dots;
  auto add = [&](int x, int y) {
    if (((x + y) & 1) == 0) dots.emplace_back(x, y);
  };
  if (r.right <= r.left || r.bottom <= r.top) return dots;
  for (int x = r.left; x < r.right; ++x) add(x, r.top);
  if (r.bottom - 1 > r.top)
    for (int x = r.left; x < r.right; ++x) add(x, r.bottom - 1);
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    add(r.left, y);
    if (r.right - 1 > r.left) add(r.right - 1, y);
  }
  return dots;
}

}  // namespace

// handle

CDC::~CDC() {
  if (m_hDC != nullptr && m_hDC->m_attached == this) m_hDC->m_attached = nullptr;
}

CDC* CDC::FromHandle(HDC hdc) {
  if (hdc == nullptr) return nullptr;
  if (hdc->m_attached != nullptr) return hdc->m_attached;
  if (!hdc->m_temporary) {
    hdc->m_temporary = std::make_unique<CDC>();
    hdc->m_temporary->m_hDC = hdc;
  }
  return hdc->m_temporary.get();
}

BOOL CDC::Attach(HDC hdc) {
  if (hdc == nullptr || m_hDC != nullptr || hdc->m_attached != nullptr) return FALSE;
  m_hDC = hdc;
  hdc->m_attached = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC hdc = m_hDC;
  if (hdc != nullptr && hdc->m_attached == this) hdc->m_attached = nullptr;
  m_hDC = nullptr;
  return hdc;
}

// colours

COLORREF CDC::SetTextColor(COLORREF colour) {
  if (m_hDC == nullptr) return 0;
  return std::exchange(m_hDC->m_textColor, colour);
}

COLORREF CDC::SetBkColor(COLORREF colour) {
  if (m_hDC == nullptr) return 0;
  return std::exchange(m_hDC->m_bkColor, colour);
}
COLORREF CDC::GetBkColor() const { return m_hDC ? m_hDC->m_bkColor : 0; }

// fills

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  if (rect == nullptr || m_hDC == nullptr) return;
  m_hDC->m_bkColor = colour;
  if (Usable(m_hDC)) m_hDC->m_painter->fillRect(ToQRect(*rect), ToQColor(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, colour);
}

// text

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
  return ::DrawText(m_hDC, text, count, rect, format);
}

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
  if (!Usable(hdc) || rect == nullptr || text == nullptr) return 0;
  QPainter& p = *hdc->m_painter;
  const std::size_t length = count < 0 ? std::strlen(text) : std::size_t(count);
  const QString all = QString::fromUtf8(text, qsizetype(length));
  const QFontMetrics metrics(p.font());
  const QStringList lines =
      (format & DT_SINGLELINE) ? QStringList{all} : all.split(QLatin1Char('\n'));
  const int lineHeight = metrics.height();
  const int height = lineHeight * int(lines.size());

  // draw each line from the top, on the background colour, clipped to the rectangle
  int top = rect->top;
  PainterState keep(p);
  p.setClipRect(ToQRect(*rect), Qt::IntersectClip);
  p.setPen(ToQColor(hdc->m_textColor));
  for (const QString& line : lines) {
    const int width = metrics.horizontalAdvance(line);
    int left = rect->left;
    if (format & DT_CENTER) left = rect->left + (rect->right - rect->left - width) / 2;
    p.fillRect(QRect(left, top, width, lineHeight), ToQColor(hdc->m_bkColor));
    p.drawText(QPoint(left, top + metrics.ascent()), line);
    top += lineHeight;
  }
  return height;
}

// frames

void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!Usable(hdc) || rect == nullptr) return FALSE;
  QPainter& p = *hdc->m_painter;
  PainterState keep(p);
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const QPoint& dot : FocusDots(*rect)) p.fillRect(QRect(dot, QSize(1, 1)), QColor(255, 255, 255));
  return TRUE;
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  if (!Usable(hdc) || rect == nullptr) return FALSE;
  QPainter& p = *hdc->m_painter;
  PainterState keep(p);
  // outer ring
  RECT r = *rect;
  if (edge & BDR_RAISEDOUTER) DrawRing(p, r, kEdgeLight, kEdgeDarkShadow, flags);
  // inner ring, one pixel inside on each side drawn
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
  if (edge & BDR_RAISEDINNER) DrawRing(p, r, kEdgeHighlight, kEdgeShadow, flags);
  return TRUE;
}

// icons

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  if (!Usable(m_hDC) || icon == nullptr) return FALSE;
  const QPixmap pixels = IconPixmap(icon);
  if (pixels.isNull()) return FALSE;
  m_hDC->m_painter->drawPixmap(x, y, pixels);
  return TRUE;
}
