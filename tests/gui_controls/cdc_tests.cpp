// The drawing context on an image: fills, text placement and clipping, the focus
// rectangle and raised edges, checked pixel by pixel.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/gui/draw/cdc.h"
#include "platform/gui/draw/cdc_handle.h"
#include "platform/gui/resources/icon.h"
#include "tests/support/row_label.h"

namespace {

constexpr COLORREF kSurface = RGB(10, 20, 30);  // what the image holds before drawing

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// An image with a painter and a device context over it.
class Surface {
 public:
  Surface(int w, int h) : m_image(w, h, QImage::Format_RGB32) {
    m_image.fill(Rgb(kSurface));
    m_painter.emplace(&m_image);
    m_handle.emplace(*m_painter);
    m_dc = CDC::FromHandle(m_handle->handle());
  }
  CDC& dc() { return *m_dc; }
  HDC hdc() { return m_handle->handle(); }
  QFont font() const { return m_painter->font(); }
  // Ends drawing and returns the pixels.
  const QImage& Done() {
    m_handle.reset();
    m_painter.reset();
    return m_image;
  }

 private:
  QImage m_image;                           // the pixels
  std::optional<QPainter> m_painter;        // active while drawing
  std::optional<PainterDcHandle> m_handle;  // the HDC over the painter
  CDC* m_dc = nullptr;                      // the handle's CDC
};

// Bounding box of the pixels that are not `except`, or an empty rect.
QRect BoxNot(const QImage& img, QRgb except) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != except) box |= QRect(x, y, 1, 1);
  return box;
}

// Bounding box of the pixels that are neither of two colours (the glyphs' ink).
QRect Ink(const QImage& img, QRgb a, QRgb b) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != a && img.pixel(x, y) != b) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(CdcFill, FillsExactlyTheRectAndLeavesItsColourAsBackground) {
  Surface s(40, 30);
  RECT r{5, 6, 25, 16};
  s.dc().SetBkColor(RGB(1, 2, 3));
  s.dc().FillSolidRect(&r, RGB(101, 190, 255));
  EXPECT_EQ(s.dc().GetBkColor(), RGB(101, 190, 255));
  const QImage& img = s.Done();
  EXPECT_EQ(BoxNot(img, Rgb(kSurface)), QRect(5, 6, 20, 10));
  EXPECT_EQ(img.pixel(5, 6), Rgb(RGB(101, 190, 255)));
  EXPECT_EQ(img.pixel(24, 15), Rgb(RGB(101, 190, 255)));
}

TEST(CdcHandle, FromHandleGivesOneObjectPerHandleAndAttachBindsIt) {
  Surface s(4, 4);
  EXPECT_EQ(CDC::FromHandle(s.hdc()), &s.dc());
  EXPECT_EQ(s.dc().GetSafeHdc(), s.hdc());
  EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
  CDC own, other;
  ASSERT_TRUE(own.Attach(s.hdc()));
  EXPECT_EQ(CDC::FromHandle(s.hdc()), &own);
  EXPECT_FALSE(other.Attach(s.hdc()));
  EXPECT_EQ(own.Detach(), s.hdc());
  EXPECT_EQ(CDC::FromHandle(s.hdc()), &s.dc());
}

// DrawText: one line at the top, placed by the format, on the background colour.
struct TextCase {
  const char* name;  // what the row shows
  UINT format;       // DrawText format
  RECT rect;         // where to draw
};

TOLVANE_ROW_PRINTS_ITS_LABEL(TextCase)

class CdcText : public testing::TestWithParam<TextCase> {};

TEST_P(CdcText, OneLineAtTheTopOnTheBackgroundColourInsideTheRect) {
  const TextCase& c = GetParam();
  Surface s(200, 60);
  const COLORREF bk = RGB(0, 190, 255);
  s.dc().SetBkColor(bk);
  s.dc().SetTextColor(RGB(0, 0, 0));
  RECT r = c.rect;
  const char* text = "Plan.txt";
  const QFontMetrics m(s.font());
  const int width = m.horizontalAdvance(QString::fromUtf8(text));
  const int height = s.dc().DrawText(text, -1, &r, c.format);
  const QImage& img = s.Done();
  EXPECT_EQ(height, m.height());

  // everything drawn lies in the rect, in its top line
  const QRect drawn = BoxNot(img, Rgb(kSurface));
  const QRect rect(c.rect.left, c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top);
  EXPECT_TRUE(rect.contains(drawn)) << c.name;
  EXPECT_EQ(drawn.top(), c.rect.top);
  EXPECT_LE(drawn.bottom(), c.rect.top + m.height() - 1);

  // the background box is as wide as the text, placed by the format
  const int expectLeft = (c.format & DT_CENTER)
                             ? c.rect.left + (c.rect.right - c.rect.left - width) / 2
                             : c.rect.left;
  EXPECT_EQ(drawn.left(), std::max(expectLeft, int(c.rect.left))) << c.name;
  EXPECT_EQ(drawn.right(), std::min(expectLeft + width, int(c.rect.right)) - 1) << c.name;
  EXPECT_EQ(img.pixel(drawn.left(), drawn.top()), Rgb(bk));

  // and the glyphs' ink sits inside it
  const QRect ink = Ink(img, Rgb(kSurface), Rgb(bk));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(drawn.contains(ink));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CdcText,
    testing::Values(TextCase{"centred", DT_CENTER | DT_SINGLELINE, {20, 10, 180, 50}},
                    TextCase{"left", DT_LEFT | DT_SINGLELINE, {20, 10, 180, 50}},
                    TextCase{"centred_narrow_cut_both_ends", DT_CENTER | DT_SINGLELINE, {80, 5, 100, 50}},
                    TextCase{"left_narrow_cut_at_the_right", DT_SINGLELINE, {80, 5, 100, 50}},
                    TextCase{"short_rect_cut_at_the_bottom", DT_CENTER | DT_SINGLELINE, {20, 10, 180, 14}}),
    RowLabel());

TEST(CdcText, CentredTextIsCentredAndCutAtBothEndsWhenWiderThanTheRect) {
  Surface s(200, 30);
  s.dc().SetBkColor(RGB(255, 101, 101));
  RECT r{90, 0, 110, 30};
  s.dc().DrawText("C:\\a very long path\\that does not fit.txt", -1, &r, DT_CENTER | DT_SINGLELINE);
  const QImage& img = s.Done();
  // the background box covers the whole width: the text ran out on both sides
  EXPECT_EQ(BoxNot(img, Rgb(kSurface)).left(), 90);
  EXPECT_EQ(BoxNot(img, Rgb(kSurface)).right(), 109);
}

TEST(CdcText, CountLimitsTheBytesDrawn) {
  Surface a(200, 30), b(200, 30);
  RECT r{0, 0, 200, 30};
  a.dc().DrawText("Plan.txt and more", 8, &r, DT_SINGLELINE);
  b.dc().DrawText("Plan.txt", -1, &r, DT_SINGLELINE);
  EXPECT_EQ(a.Done(), b.Done());
}

}  // namespace

void PrintTo(const RECT& r, std::ostream* os) {
  *os << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
}

namespace {

// DrawFocusRect: dotted along the edge, inverting, so a second call restores.
class CdcFocusRect : public testing::TestWithParam<RECT> {};

TEST_P(CdcFocusRect, ChangesOnlyEdgePixelsAndDrawingTwiceRestores) {
  const RECT r = GetParam();
  QImage before(30, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) before.setPixel(x, y, qRgb(x * 8, y * 8, (x + y) * 4));

  QImage once = before, twice = before;
  {
    QPainter p(&once);
    PainterDcHandle h(p);
    EXPECT_TRUE(DrawFocusRect(h.handle(), &r));
  }
  {
    QPainter p(&twice);
    PainterDcHandle h(p);
    CDC::FromHandle(h.handle())->DrawFocusRect(&r);
    CDC::FromHandle(h.handle())->DrawFocusRect(&r);
  }
  EXPECT_EQ(twice, before);

  int changed = 0, edges = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool edge = x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
                        (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
      edges += edge;
      if (once.pixel(x, y) == before.pixel(x, y)) continue;
      ++changed;
      EXPECT_TRUE(edge) << x << "," << y;
      EXPECT_EQ(once.pixel(x, y) & 0xFFFFFF, ~before.pixel(x, y) & 0xFFFFFF);  // inverted
    }
  // dotted: about every other edge pixel
  EXPECT_GE(changed, edges / 2 - 2);
  EXPECT_LE(changed, edges / 2 + 2);
}

INSTANTIATE_TEST_SUITE_P(Rects, CdcFocusRect,
                         testing::Values(RECT{2, 3, 27, 20}, RECT{5, 5, 16, 16}, RECT{0, 0, 30, 30},
                                         RECT{4, 7, 5, 19}, RECT{4, 7, 25, 8}, RECT{3, 3, 5, 5}));

// DrawEdge EDGE_RAISED | BF_RECT: two rings inside the rect.
TEST(CdcEdge, RaisedEdgeIsLightOutsideTopLeftAndDarkOutsideBottomRight) {
  Surface s(30, 20);
  RECT r{4, 3, 24, 15};
  EXPECT_TRUE(s.dc().DrawEdge(&r, EDGE_RAISED, BF_RECT));
  const QImage& img = s.Done();
  struct Expect {
    int x, y;
    COLORREF colour;
    const char* what;
  };
  const Expect expect[] = {
      {4, 8, kEdgeLight, "outer left"},          {12, 3, kEdgeLight, "outer top"},
      {23, 8, kEdgeDarkShadow, "outer right"},   {12, 14, kEdgeDarkShadow, "outer bottom"},
      {5, 8, kEdgeHighlight, "inner left"},      {12, 4, kEdgeHighlight, "inner top"},
      {22, 8, kEdgeShadow, "inner right"},       {12, 13, kEdgeShadow, "inner bottom"},
      {4, 3, kEdgeLight, "top-left corner"},     {23, 14, kEdgeDarkShadow, "bottom-right corner"},
      {6, 5, kSurface, "inside untouched"},      {21, 12, kSurface, "inside untouched"},
      {3, 8, kSurface, "outside untouched"},     {24, 8, kSurface, "outside untouched"},
      {12, 2, kSurface, "outside untouched"},    {12, 15, kSurface, "outside untouched"},
  };
  for (const Expect& e : expect) EXPECT_EQ(img.pixel(e.x, e.y), Rgb(e.colour)) << e.what;
  EXPECT_EQ(BoxNot(img, Rgb(kSurface)), QRect(4, 3, 20, 12));
  // the light is lighter than the dark, as a raised edge needs
  EXPECT_GT(qGray(Rgb(kEdgeLight)), qGray(Rgb(kEdgeDarkShadow)));
  EXPECT_GT(qGray(Rgb(kEdgeHighlight)), qGray(Rgb(kEdgeShadow)));
}

// DrawIcon: the icon's standard-size image with its corner at the point.
TEST(CdcIcon, DrawIconPutsTheStandardImageAtThePointAndLeavesItsClearPixels) {
  static const std::vector<BYTE> ico = [] {
    std::ifstream in(TOLVANE_SOURCE_DIR "/res/tolvane.ico", std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  ASSERT_FALSE(ico.empty());
  RegisterIconGroup(700, ico.data(), ico.size());
  const HICON icon = LoadIcon(700);
  ASSERT_NE(icon, nullptr);
  const QImage picture = IconPixmap(icon).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(picture.size(), QSize(32, 32));

  Surface s(60, 50);
  EXPECT_FALSE(s.dc().DrawIcon(0, 0, nullptr));
  EXPECT_TRUE(s.dc().DrawIcon(10, 8, icon));
  const QImage& img = s.Done();
  EXPECT_TRUE(QRect(10, 8, 32, 32).contains(BoxNot(img, Rgb(kSurface))));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb p = picture.pixel(x, y);
      const QRgb expect = qAlpha(p) == 255 ? p : qAlpha(p) == 0 ? Rgb(kSurface) : img.pixel(10 + x, 8 + y);
      EXPECT_EQ(img.pixel(10 + x, 8 + y), expect) << x << "," << y;
    }
}

}  // namespace
