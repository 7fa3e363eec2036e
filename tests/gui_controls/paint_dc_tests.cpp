// CPaintDC: draws on the window while it paints, and draws nothing outside a paint.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/draw/paint_dc.h"
#include "platform/gui/window/window_handle.h"
#include "tests/gui_controls/control_host.h"

namespace {

constexpr COLORREF kFill = RGB(30, 140, 70);  // what the paint handler fills with

// Plays the window's WM_PAINT handler: marks the window painting, as the layer does
// around its paint event, and fills part of it through a CPaintDC.
class PaintHandler : public QObject {
 public:
  explicit PaintHandler(CWnd* wnd) : m_wnd(wnd) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    m_wnd->GetSafeHwnd()->m_painting = true;
    {
      CPaintDC dc(m_wnd);
      m_rect = dc.m_ps.rcPaint;
      dc.FillSolidRect(5, 5, 20, 10, kFill);
    }
    m_wnd->GetSafeHwnd()->m_painting = false;
    return true;
  }
  RECT m_rect{};  // rcPaint of the last paint

 private:
  CWnd* m_wnd;  // the window painted
};

TEST(PaintDc, DrawsOnTheWindowDuringItsPaint) {
  ControlHost host(60, 40);
  PaintHandler handler(&host);
  host.Widget()->installEventFilter(&handler);
  const QImage img = host.Widget()->grab().toImage();
  host.Widget()->removeEventFilter(&handler);
  EXPECT_EQ(img.pixel(5, 5), qRgb(30, 140, 70));
  EXPECT_EQ(img.pixel(24, 14), qRgb(30, 140, 70));
  EXPECT_NE(img.pixel(25, 15), qRgb(30, 140, 70));
  EXPECT_EQ(handler.m_rect.right, 60);
  EXPECT_EQ(handler.m_rect.bottom, 40);
}

TEST(PaintDc, OutsideAPaintItIsAContextThatDrawsNothing) {
  ControlHost host(60, 40);
  const QImage before = host.Widget()->grab().toImage();
  {
    CPaintDC dc(&host);
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    dc.FillSolidRect(0, 0, 60, 40, kFill);
    EXPECT_EQ(dc.GetBkColor(), kFill);  // the state still follows the calls
  }
  EXPECT_EQ(host.Widget()->grab().toImage(), before);
}

}  // namespace
