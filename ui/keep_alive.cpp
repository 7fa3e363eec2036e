// KeepAlive: a window kept answering during a long task, the user's input held back until
// the next pump.
#include "ui/keep_alive.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/gui/input_filter.h"

namespace {

// The events a user makes: they wait for the owner's pump.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// A close request to one of the program's windows (not to a child widget).
bool IsWindowClose(QObject* watched, QEvent* event) {
  return event->type() == QEvent::Close && watched->isWidgetType() &&
         static_cast<QWidget*>(watched)->isWindow();
}

}  // namespace

// The application-wide filter that takes input and close requests out while holding.
class KeepAlive::Holder : public QObject {
 public:
  bool holding = false;  // inside LetTrafficThrough

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!holding || !watched->isWidgetType()) return false;
    if (event->type() == QEvent::ShortcutOverride) return true;  // comes again with its key
    bool close = IsWindowClose(watched, event);
    if (!close && !IsUserInput(event->type())) return false;
    held_.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
    if (close) event->ignore();  // the window stays open; the request comes back later
    return true;
  }

  void Release() {
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (Held& h : held) {
      if (h.first) QCoreApplication::postEvent(h.first, h.second.release(), Qt::HighEventPriority);
    }
  }

  std::size_t Count() const { return held_.size(); }

 private:
  using Held = std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>;
  std::vector<Held> held_;  // oldest first
};

KeepAlive::KeepAlive(std::chrono::nanoseconds interval)
    : holder_(std::make_unique<Holder>()), interval_(interval) {}

KeepAlive::~KeepAlive() = default;

void KeepAlive::SetInterval(std::chrono::nanoseconds interval) {
  interval_ = interval;
  next_ = {};
}

bool KeepAlive::Due() {
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  if (now < next_) return false;
  next_ = now + interval_;
  return true;
}

void KeepAlive::LetTrafficThrough() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  EnsureInputFilter();              // the layer's filter first, so that ours runs before it
  app->installEventFilter(holder_.get());
  holder_->holding = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  holder_->holding = false;
  app->removeEventFilter(holder_.get());
}

void KeepAlive::ReleaseHeld() { holder_->Release(); }

std::size_t KeepAlive::HeldCount() const { return holder_->Count(); }
