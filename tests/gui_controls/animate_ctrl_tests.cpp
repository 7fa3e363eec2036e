// The animation control: opening clips from the program's resources, the first frame
// standing still, transparency and size, the play requests on a clock the test turns,
// Tick painting at once, and every malformed clip leaving the control empty.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPixmap>
#include <QWidget>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/animate_ctrl.h"
#include "platform/gui/controls/animate_ctrl_widget.h"
#include "platform/gui/resources/raw_resource.h"
#include "tests/gui_controls/bad_clips.h"
#include "tests/gui_controls/control_host.h"
#include "tests/support/row_label.h"

namespace {

using avi_tool::Bytes;

constexpr UINT kSearchClip = 132;                 // the program's clip, registered here
constexpr std::int64_t kFrameUs = 142857;         // its rate
constexpr QRgb kDialogColour = qRgb(212, 208, 200);  // the host's background
constexpr DWORD kAnimateStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ACS_TRANSPARENT;

// Registers `bytes` as an "AVI" resource in a block of exactly their size that lives to
// the end of the program; returns its new id.
UINT RegisterClip(const Bytes& bytes) {
  static std::vector<std::unique_ptr<BYTE[]>> blocks;
  static UINT next = 20000;
  blocks.emplace_back(new BYTE[bytes.size() ? bytes.size() : 1]);
  if (!bytes.empty()) std::memcpy(blocks.back().get(), bytes.data(), bytes.size());
  RegisterRawResource(next, "AVI", blocks.back().get(), bytes.size());
  return next++;
}

UINT SearchClip() {
  static const UINT id = [] {
    std::ifstream in(TOLVANE_SOURCE_DIR "/res/search.avi", std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static std::unique_ptr<BYTE[]> block(new BYTE[file.size()]);
    std::memcpy(block.get(), file.data(), file.size());
    RegisterRawResource(kSearchClip, "AVI", block.get(), file.size());
    return kSearchClip;
  }();
  return id;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  int m_paints = 0;  // paint events seen
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++m_paints;
    return false;
  }
};

class AnimateTest : public testing::Test {
 protected:
  AnimateTest() : m_host(200, 120) {}

  // Makes the control with `style` at the template's place and binds m_anim to it.
  void Make(DWORD style = kAnimateStyle) {
    ASSERT_TRUE(m_anim.SubclassWindow(m_host.MakeControl("SysAnimate32", 1009, style, {10, 10, 49, 44})));
    View()->SetClock([this] { return m_now; });
  }
  AnimateCtrlWidget* View() { return dynamic_cast<AnimateCtrlWidget*>(WidgetOf(m_anim.GetSafeHwnd())); }
  // What the dialog shows where the control is.
  QImage Shown() {
    Settle();
    const QRect r = View()->geometry();
    return m_host.Widget()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The frame as the dialog should show it: see-through pixels show the dialog.
  QImage Expected(int frame) {
    const QImage& f = View()->Frame(frame);
    QImage out(f.size(), QImage::Format_RGB32);
    for (int y = 0; y < f.height(); ++y)
      for (int x = 0; x < f.width(); ++x)
        out.setPixel(x, y, qAlpha(f.pixel(x, y)) ? f.pixel(x, y) | 0xFF000000 : kDialogColour);
    return out;
  }
  LRESULT PlayMessage(int repeat, WORD from, WORD to) {
    return ::SendMessage(m_anim.GetSafeHwnd(), ACM_PLAY, WPARAM(repeat), LPARAM(MAKELONG(from, to)));
  }
  int FrameAt(std::int64_t us) {
    m_now = us;
    m_anim.Tick();
    return View()->CurrentFrame();
  }

  ControlHost m_host;
  CAnimateCtrl m_anim;
  std::int64_t m_now = 1000000;  // the control's clock, microseconds
};

TEST_F(AnimateTest, OpenShowsTheFirstFrameStillAtTheClipsSizeWithTheDialogBehindItsBackground) {
  Make();
  ASSERT_TRUE(::SendMessage(m_anim.GetSafeHwnd(), ACM_OPEN, 0, LPARAM(SearchClip())));
  EXPECT_EQ(View()->size(), QSize(48, 50));
  EXPECT_EQ(View()->FrameCount(), 23);
  EXPECT_EQ(View()->CurrentFrame(), 0);
  EXPECT_FALSE(m_anim.IsPlaying());
  EXPECT_EQ(FrameAt(m_now + 10 * kFrameUs), 0);  // still

  const QImage shown = Shown();
  EXPECT_EQ(shown.pixel(0, 0), kDialogColour);  // magenta is not painted
  EXPECT_EQ(shown, Expected(0));
  int clipPixels = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) clipPixels += shown.pixel(x, y) != kDialogColour;
  EXPECT_GT(clipPixels, 200);  // the glass is there
}

TEST_F(AnimateTest, WithoutTransparencyTheBackgroundIsMagentaAndCentringKeepsTheSize) {
  Make(WS_CHILD | WS_VISIBLE | ACS_CENTER);
  const QSize before = View()->size();
  ASSERT_TRUE(m_anim.Open(SearchClip()));
  EXPECT_EQ(View()->size(), before);
  const QImage shown = Shown();
  const QPoint corner((before.width() - 48) / 2, (before.height() - 50) / 2);
  if (corner.x() >= 0 && corner.y() >= 0) {
    EXPECT_EQ(shown.pixel(corner), qRgb(255, 0, 255));
  }
}

TEST_F(AnimateTest, LoopingPlayRunsTheWholeClipOverAndOverUntilStopped) {
  Make();
  ASSERT_TRUE(m_anim.Open(SearchClip()));
  const std::int64_t t0 = m_now;
  ASSERT_TRUE(PlayMessage(-1, 0xFFFF, 0xFFFF));  // as the main dialog starts a sweep
  EXPECT_TRUE(m_anim.IsPlaying());
  EXPECT_EQ(FrameAt(t0), 0);
  EXPECT_EQ(FrameAt(t0 + kFrameUs - 1), 0);
  EXPECT_EQ(FrameAt(t0 + kFrameUs), 1);
  EXPECT_EQ(FrameAt(t0 + 22 * kFrameUs), 22);
  EXPECT_EQ(FrameAt(t0 + 23 * kFrameUs), 0);      // round again
  EXPECT_EQ(FrameAt(t0 + 100 * kFrameUs), 100 % 23);
  EXPECT_EQ(Shown(), Expected(100 % 23));
  EXPECT_TRUE(m_anim.IsPlaying());

  // stop, then stand on the first frame as the main dialog does after a sweep
  ASSERT_TRUE(m_anim.Stop());
  EXPECT_EQ(FrameAt(t0 + 105 * kFrameUs), 100 % 23);
  ASSERT_TRUE(PlayMessage(0, 0, 0));
  EXPECT_FALSE(m_anim.IsPlaying());
  EXPECT_EQ(View()->CurrentFrame(), 0);
  EXPECT_EQ(FrameAt(t0 + 200 * kFrameUs), 0);
  EXPECT_EQ(Shown(), Expected(0));
}

TEST_F(AnimateTest, ARangePlayedACountOfTimesStandsOnItsLastFrame) {
  Make();
  ASSERT_TRUE(m_anim.Open(SearchClip()));
  const std::int64_t t0 = m_now;
  ASSERT_TRUE(m_anim.Play(2, 5, 2));
  const int expect[] = {2, 3, 4, 5, 2, 3, 4, 5, 5, 5};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(FrameAt(t0 + i * kFrameUs), expect[i]) << i;
  EXPECT_FALSE(m_anim.IsPlaying());
  EXPECT_FALSE(m_anim.Play(7, 3, 1));  // from after to
  EXPECT_TRUE(m_anim.Play(20, 0xFFFF, 1));  // to past the end: the last frame
  EXPECT_EQ(View()->CurrentFrame(), 20);
}

TEST_F(AnimateTest, TickPaintsAtOnceWhenAFrameIsDueAndDoesNothingOtherwise) {
  Make();
  ASSERT_TRUE(m_anim.Open(SearchClip()));
  ASSERT_TRUE(m_anim.Play(0, 0xFFFF, UINT(-1)));
  Settle();
  PaintCounter counter;
  View()->installEventFilter(&counter);
  const std::int64_t t0 = m_now;

  m_now = t0 + kFrameUs / 2;
  m_anim.Tick();
  EXPECT_EQ(counter.m_paints, 0);  // nothing due: no paint
  m_now = t0 + 3 * kFrameUs;
  m_anim.Tick();                  // due: painted before Tick returns, no event loop
  EXPECT_EQ(counter.m_paints, 1);
  EXPECT_EQ(View()->CurrentFrame(), 3);
  m_anim.Tick();
  EXPECT_EQ(counter.m_paints, 1);
  View()->removeEventFilter(&counter);
}

TEST_F(AnimateTest, OpeningNothingOrAMissingResourceLeavesTheControlEmpty) {
  Make();
  ASSERT_TRUE(m_anim.Open(SearchClip()));
  EXPECT_TRUE(m_anim.Close());
  EXPECT_EQ(View()->FrameCount(), 0);
  EXPECT_FALSE(m_anim.Play(0, 0xFFFF, UINT(-1)));
  EXPECT_FALSE(m_anim.Open(4242));  // no such resource
  EXPECT_EQ(View()->CurrentFrame(), -1);
  const QImage shown = Shown();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) ASSERT_EQ(shown.pixel(x, y), kDialogColour);
}

class AnimateMalformed : public AnimateTest, public testing::WithParamInterface<BadClip> {};

TEST_P(AnimateMalformed, OpenFailsAndTheControlStaysEmpty) {
  Make();
  ASSERT_TRUE(m_anim.Open(SearchClip()));  // something shown before
  const UINT id = RegisterClip(GetParam().make());
  EXPECT_FALSE(::SendMessage(m_anim.GetSafeHwnd(), ACM_OPEN, 0, LPARAM(id)));
  EXPECT_EQ(View()->FrameCount(), 0);
  EXPECT_EQ(View()->CurrentFrame(), -1);
  EXPECT_FALSE(m_anim.IsPlaying());
  const QImage shown = Shown();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) ASSERT_EQ(shown.pixel(x, y), kDialogColour) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimateMalformed, testing::ValuesIn(BadClips()),
                         RowLabel());

TEST_F(AnimateTest, ASmallValidClipFromTheWriterOpensAndPlays) {
  Make();
  ASSERT_TRUE(m_anim.Open(RegisterClip(avi_tool::WriteAvi(SmallClip()))));
  EXPECT_EQ(View()->size(), QSize(7, 5));
  EXPECT_EQ(View()->FrameCount(), 3);
}

}  // namespace
