// InputGuard: keys and clicks held off a box for its first half second, held keys until
// pressed again, and the buttons drawn as disabled meanwhile.
#include "platform/gui/dialog/input_guard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/gui/app/user_input.h"
#include "platform/gui/dialog/testing.h"

namespace {

std::function<std::chrono::steady_clock::time_point()>& Clock() {
  static std::function<std::chrono::steady_clock::time_point()> clock;  // empty: steady
  return clock;
}

bool IsKeyEvent(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// Drops an event: a shortcut look-up is answered "taken here", so no shortcut acts on it.
bool Drop(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  return true;
}

// `palette` with the colours of a disabled widget in every state.
QPalette DisabledLook(QPalette palette) {
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    auto r = QPalette::ColorRole(role);
    QBrush disabled = palette.brush(QPalette::Disabled, r);
    palette.setBrush(QPalette::Active, r, disabled);
    palette.setBrush(QPalette::Inactive, r, disabled);
  }
  return palette;
}

}  // namespace

void SetInputGuardClock(std::function<std::chrono::steady_clock::time_point()> clock) {
  Clock() = std::move(clock);
}

std::chrono::steady_clock::time_point InputGuardNow() {
  return Clock() ? Clock()() : std::chrono::steady_clock::now();
}

bool WithinInputGuard(std::chrono::steady_clock::time_point since) {
  return InputGuardNow() - since < kInputGuardTime;
}

InputGuard::InputGuard(QWidget* box) : m_box(box), m_timer(new QTimer(this)) {
  m_timer->setSingleShot(true);
  QObject::connect(m_timer, &QTimer::timeout, this, [this] { EndIfOver(); });
  QCoreApplication::instance()->installEventFilter(this);
}

InputGuard::~InputGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  if (m_guarding) End();
}

void InputGuard::Start() {
  m_started = true;
  m_guarding = true;
  m_shownAt = InputGuardNow();
  for (QAbstractButton* button : m_box->findChildren<QAbstractButton*>()) {
    QPalette own = button->testAttribute(Qt::WA_SetPalette) ? button->palette() : QPalette();
    m_looks.emplace_back(button, own);
    button->setPalette(DisabledLook(button->palette()));
  }
  m_timer->start(kInputGuardTime);
}

void InputGuard::EndIfOver() {
  if (!m_guarding) return;
  auto shownFor = InputGuardNow() - m_shownAt;
  if (shownFor >= kInputGuardTime) {
    End();
    return;
  }
  m_timer->start(std::chrono::duration_cast<std::chrono::milliseconds>(kInputGuardTime - shownFor) +
                 std::chrono::milliseconds(1));
}

void InputGuard::End() {
  m_guarding = false;
  m_timer->stop();
  for (auto& [button, own] : m_looks) {
    if (button) button->setPalette(own);
  }
  m_looks.clear();
}

bool InputGuard::TakeKey(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyRelease) {
    if (!key->isAutoRepeat()) m_fresh.erase(key->key());
    return true;
  }
  if (key->isAutoRepeat()) return m_fresh.count(key->key()) != 0 || !Drop(event);
  m_fresh.insert(key->key());
  return true;
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!m_box || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != m_box) return false;
  QEvent::Type type = event->type();
  if (type == QEvent::Show && widget == m_box && !m_started) {
    Start();
    return false;
  }
  if (!IsUserInput(type) && type != QEvent::InputMethod) return false;
  EndIfOver();
  if (m_guarding) return Drop(event);
  return IsKeyEvent(type) && !TakeKey(event);
}
