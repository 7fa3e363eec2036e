// KeepAlive: the filter that holds input back or takes urgent requests out, and the refresh's
// batch of events.
#include "platform/gui/app/keep_alive.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/gui/app/input_filter.h"
#include "platform/gui/app/user_input.h"

namespace {

// A close request to one of the program's windows (not to a child widget).
bool IsWindowClose(QObject* watched, QEvent* event) {
  return event->type() == QEvent::Close && watched->isWidgetType() &&
         static_cast<QWidget*>(watched)->isWindow();
}

}  // namespace

// The application-wide filter that takes input and close requests out while holding.
class KeepAlive::Holder : public QObject {
 public:
  bool m_holding = false;    // inside a batch of LetTrafficThrough or LookForRequests
  bool m_deferPaints = false;  // inside LookForRequests: repaint requests wait
  Recognizer m_recognizer;   // tells urgent requests apart; may be empty
  std::deque<int> m_requests;  // urgent requests recognized and not yet taken, oldest first

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!m_holding || !watched->isWidgetType()) return false;
    if (m_deferPaints && event->type() == QEvent::UpdateRequest) {
      m_unpainted.emplace_back(static_cast<QWidget*>(watched));
      return true;  // asked again by RepostPaints
    }
    // user input, but dropped rather than held: Qt asks again when the held key comes back
    if (event->type() == QEvent::ShortcutOverride) return true;
    bool close = IsWindowClose(watched, event);
    if (!close && !IsUserInput(event->type())) return false;
    if (close) event->ignore();  // the window stays open; the request comes back later
    // urgent request
    if (int request = m_recognizer ? m_recognizer(watched, event) : 0) {
      if (std::find(m_requests.begin(), m_requests.end(), request) == m_requests.end())
        m_requests.push_back(request);
      return true;
    }
    m_held.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
    return true;
  }

  void Release() {
    std::vector<Held> held = std::move(m_held);
    m_held.clear();
    for (Held& h : held) {
      if (h.first) QCoreApplication::postEvent(h.first, h.second.release(), Qt::HighEventPriority);
    }
  }

  std::size_t Count() const { return m_held.size(); }

  // The repaint requests put off, asked again.
  void RepostPaints() {
    std::vector<QPointer<QWidget>> unpainted = std::move(m_unpainted);
    m_unpainted.clear();
    for (QPointer<QWidget>& w : unpainted) {
      if (w) QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
  }

 private:
  using Held = std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>;
  std::vector<Held> m_held;  // oldest first
  std::vector<QPointer<QWidget>> m_unpainted;  // windows whose repaint request was put off
};

KeepAlive::KeepAlive(std::chrono::nanoseconds interval)
    : m_holder(std::make_unique<Holder>()), m_interval(interval) {}

KeepAlive::~KeepAlive() = default;

void KeepAlive::SetInterval(std::chrono::nanoseconds interval) {
  m_interval = interval;
  m_next = {};
}

void KeepAlive::SetRecognizer(Recognizer recognizer) { m_holder->m_recognizer = std::move(recognizer); }

bool KeepAlive::Due() {
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  if (now < m_next) return false;
  m_next = now + m_interval;
  return true;
}

void KeepAlive::LetTrafficThrough() { Run(true); }

void KeepAlive::LookForRequests() { Run(false); }

void KeepAlive::Run(bool paint) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (paint) m_holder->RepostPaints();
  EnsureInputFilter();              // the layer's filter first, so that ours runs before it
  app->installEventFilter(m_holder.get());
  m_holder->m_holding = true;
  m_holder->m_deferPaints = !paint;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  m_holder->m_deferPaints = false;
  m_holder->m_holding = false;
  app->removeEventFilter(m_holder.get());
}

int KeepAlive::TakeRequest() {
  std::deque<int>& requests = m_holder->m_requests;
  if (requests.empty()) return 0;
  int request = requests.front();
  requests.pop_front();
  return request;
}

void KeepAlive::ReleaseHeld() {
  m_holder->Release();
  m_holder->RepostPaints();
}

std::size_t KeepAlive::HeldCount() const { return m_holder->Count(); }
