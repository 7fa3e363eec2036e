// The animation control's window: clip loading, the play timeline and painting.
#include "platform/gui/controls/animate_ctrl_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "platform/gui/controls/animate_ctrl.h"
#include "platform/gui/resources/avi_clip.h"
#include "platform/gui/resources/raw_resource.h"

namespace {

constexpr WORD kLastFrame = 0xFFFF;  // a frame bound meaning the clip's last frame

// The clip's frames as images; with `transparent`, the first frame's top-left colour
// becomes see-through in every frame.
std::vector<QImage> ToImages(const AviClip& clip, bool transparent) {
  const std::uint32_t key = clip.Pixel(0, 0, 0);
  std::vector<QImage> images;
  images.reserve(clip.frames.size());
  for (const std::vector<std::uint8_t>& frame : clip.frames) {
    QImage image(clip.width, clip.height, QImage::Format_ARGB32);
    for (int y = 0; y < clip.height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      const std::uint8_t* src = frame.data() + std::size_t(y) * std::size_t(clip.width);
      for (int x = 0; x < clip.width; ++x) {
        const std::uint32_t colour = clip.palette[src[x]];
        line[x] = transparent && colour == key ? 0u : colour;
      }
    }
    images.push_back(std::move(image));
  }
  return images;
}

std::int64_t SteadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

AnimateCtrlWidget::AnimateCtrlWidget(QWidget* parent, DWORD style)
    : QWidget(parent), style_(style), now_(&SteadyMicroseconds) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Advance(false); });
}

bool AnimateCtrlWidget::Open(const BYTE* data, std::size_t size) {
  Close();
  AviClip clip;
  if (!ParseAviClip(data, size, &clip)) return false;
  frames_ = ToImages(clip, (style_ & ACS_TRANSPARENT) != 0);
  usPerFrame_ = clip.usPerFrame;
  if (!(style_ & ACS_CENTER)) resize(clip.width, clip.height);
  Show(0, false);
  if (style_ & ACS_AUTOPLAY) Play(-1, 0, kLastFrame);
  return true;
}

void AnimateCtrlWidget::Close() {
  Stop();
  frames_.clear();
  current_ = -1;
  update();
}

bool AnimateCtrlWidget::Play(int repeat, UINT from, UINT to) {
  if (frames_.empty()) return false;
  const int last = FrameCount() - 1;
  // 0xFFFF as the end is the last frame; as the start (or any start past the clip) the
  // whole clip plays, as the main dialog's looping request expects
  const int end = (to == kLastFrame || int(to) > last) ? last : int(to);
  const int start = (from == kLastFrame || int(from) > last) ? 0 : int(from);
  if (start > end) return false;
  Stop();
  from_ = start;
  to_ = end;
  repeat_ = repeat < 0 ? -1 : repeat;
  if (repeat_ == 0 || start == end) {
    Show(start, false);  // nothing to run: stand on the first frame of the range
    return true;
  }
  playing_ = true;
  startUs_ = now_();
  Show(start, false);
  ArmTimer();
  return true;
}

void AnimateCtrlWidget::Stop() {
  playing_ = false;
  timer_.stop();
}

int AnimateCtrlWidget::DueFrame(bool* finished) const {
  const std::int64_t steps = std::max<std::int64_t>(0, now_() - startUs_) / usPerFrame_;
  const std::int64_t span = to_ - from_ + 1;
  *finished = repeat_ > 0 && steps >= std::int64_t(repeat_) * span - 1;
  if (*finished) return to_;
  return from_ + int(steps % span);
}

void AnimateCtrlWidget::ArmTimer() {
  const std::int64_t elapsed = std::max<std::int64_t>(0, now_() - startUs_);
  const std::int64_t untilNext = usPerFrame_ - elapsed % usPerFrame_;
  timer_.start(int((untilNext + 999) / 1000));  // just after the next frame is due
}

void AnimateCtrlWidget::Advance(bool paintNow) {
  if (!playing_) return;
  bool finished = false;
  const int due = DueFrame(&finished);
  if (finished) Stop();
  if (due != current_) Show(due, paintNow);
  if (playing_ && !paintNow) ArmTimer();
}

void AnimateCtrlWidget::Tick() { Advance(true); }

void AnimateCtrlWidget::Show(int frame, bool paintNow) {
  current_ = frame;
  if (paintNow && isVisible()) repaint();
  else update();
}

void AnimateCtrlWidget::paintEvent(QPaintEvent*) {
  if (current_ < 0 || current_ >= FrameCount()) return;
  QPainter painter(this);
  const QImage& image = Frame(current_);
  QPoint at(0, 0);
  if (style_ & ACS_CENTER) at = QPoint((width() - image.width()) / 2, (height() - image.height()) / 2);
  painter.drawImage(at, image);
}

LRESULT AnimateCtrlWidget::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case ACM_OPEN: {
      // lParam: 0 closes; a number below 0x10000 names an "AVI" resource of the program
      // (wParam, the module, is always the program itself)
      if (lParam == 0) {
        Close();
        return TRUE;
      }
      if (std::uintptr_t(lParam) > 0xFFFF) {
        Close();
        return FALSE;  // names and file paths are not looked up
      }
      const RawResourceData clip = FindRawResource(UINT(lParam), "AVI");
      if (clip.data == nullptr) {
        Close();
        return FALSE;
      }
      return Open(clip.data, clip.size) ? TRUE : FALSE;
    }
    case ACM_PLAY:
      return Play(int(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))) ? TRUE : FALSE;
    case ACM_STOP:
      Stop();
      return TRUE;
    case ACM_ISPLAYING:
      return playing_ ? TRUE : FALSE;
    default:
      *handled = false;
      return 0;
  }
}
