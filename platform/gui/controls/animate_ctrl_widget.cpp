// The animation control's window: clip loading, the play timeline and painting.
#include "platform/gui/controls/animate_ctrl_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "platform/gui/controls/animate_ctrl.h"
#include "platform/gui/controls/focus_frame.h"
#include "platform/gui/resources/avi_clip.h"
#include "platform/gui/resources/raw_resource.h"

namespace {

constexpr WORD kLastFrame = 0xFFFF;  // a frame bound meaning the clip's last frame

// The clip's frames as images; with `transparent`, the first frame's top-left colour
// becomes see-through in every frame.
std::vector<QImage> ToImages(const AviClip& clip, bool transparent) {
  const std::uint32_t key = clip.Pixel(0, 0, 0);
  std::vector<QImage> images;
  images.reserve(clip.m_frames.size());
  for (const std::vector<std::uint8_t>& frame : clip.m_frames) {
    QImage image(clip.m_width, clip.m_height, QImage::Format_ARGB32);
    for (int y = 0; y < clip.m_height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      const std::uint8_t* src = frame.data() + std::size_t(y) * std::size_t(clip.m_width);
      for (int x = 0; x < clip.m_width; ++x) {
        const std::uint32_t colour = clip.m_palette[src[x]];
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
    : QWidget(parent), m_style(style), m_now(&SteadyMicroseconds) {
  m_timer.setTimerType(Qt::PreciseTimer);
  m_timer.setSingleShot(true);
  QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Advance(false); });
}

bool AnimateCtrlWidget::Open(const BYTE* data, std::size_t size) {
  Close();
  AviClip clip;
  if (!ParseAviClip(data, size, &clip)) return false;
  m_frames = ToImages(clip, (m_style & ACS_TRANSPARENT) != 0);
  m_usPerFrame = clip.m_usPerFrame;
  if (!(m_style & ACS_CENTER)) resize(clip.m_width, clip.m_height);
  Show(0, false);
  if (m_style & ACS_AUTOPLAY) Play(-1, 0, kLastFrame);
  return true;
}

void AnimateCtrlWidget::Close() {
  Stop();
  m_frames.clear();
  m_current = -1;
  update();
}

bool AnimateCtrlWidget::Play(int repeat, UINT from, UINT to) {
  if (m_frames.empty()) return false;
  const int last = FrameCount() - 1;
  // 0xFFFF as the end is the last frame; as the start (or any start past the clip) the
  // whole clip plays, as the main dialog's looping request expects
  const int end = (to == kLastFrame || int(to) > last) ? last : int(to);
  const int start = (from == kLastFrame || int(from) > last) ? 0 : int(from);
  if (start > end) return false;
  Stop();
  m_from = start;
  m_to = end;
  m_repeat = repeat < 0 ? -1 : repeat;
  if (m_repeat == 0 || start == end) {
    Show(start, false);  // nothing to run: stand on the first frame of the range
    return true;
  }
  m_playing = true;
  m_startUs = m_now();
  Show(start, false);
  ArmTimer();
  return true;
}

void AnimateCtrlWidget::Stop() {
  m_playing = false;
  m_timer.stop();
}

int AnimateCtrlWidget::DueFrame(bool* finished) const {
  const std::int64_t steps = std::max<std::int64_t>(0, m_now() - m_startUs) / m_usPerFrame;
  const std::int64_t span = m_to - m_from + 1;
  *finished = m_repeat > 0 && steps >= std::int64_t(m_repeat) * span - 1;
  if (*finished) return m_to;
  return m_from + int(steps % span);
}

void AnimateCtrlWidget::ArmTimer() {
  const std::int64_t elapsed = std::max<std::int64_t>(0, m_now() - m_startUs);
  const std::int64_t untilNext = m_usPerFrame - elapsed % m_usPerFrame;
  m_timer.start(int((untilNext + 999) / 1000));  // just after the next frame is due
}

void AnimateCtrlWidget::Advance(bool paintNow) {
  if (!m_playing) return;
  bool finished = false;
  const int due = DueFrame(&finished);
  if (finished) Stop();
  if (due != m_current) Show(due, paintNow);
  if (m_playing && !paintNow) ArmTimer();
}

void AnimateCtrlWidget::Tick() { Advance(true); }

void AnimateCtrlWidget::Show(int frame, bool paintNow) {
  m_current = frame;
  if (paintNow && isVisible()) repaint();
  else update();
}

void AnimateCtrlWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_current >= 0 && m_current < FrameCount()) {
    const QImage& image = Frame(m_current);
    QPoint at(0, 0);
    if (m_style & ACS_CENTER) at = QPoint((width() - image.width()) / 2, (height() - image.height()) / 2);
    painter.drawImage(at, image);
  }
  // focus: a Tab stop shows it, over the picture
  if (ShowsFocusFrame(this)) DrawFocusFrame(painter, this, rect(), palette().color(QPalette::Window));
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
      return m_playing ? TRUE : FALSE;
    default:
      *handled = false;
      return 0;
  }
}
