// Virtual-key codes and modifier state for the key being translated.
#include "platform/gui/app/key_input.h"

#include <QGuiApplication>

namespace {

constexpr int kShift = 1, kControl = 2, kAlt = 4, kKnown = 8;  // bits of the state

int& Translating() {
  static int state = 0;  // kKnown set while a key is in translation
  return state;
}

}  // namespace

KeyModifierScope::KeyModifierScope(bool shift, bool control, bool alt) : m_saved(Translating()) {
  Translating() = kKnown | (shift ? kShift : 0) | (control ? kControl : 0) | (alt ? kAlt : 0);
}

KeyModifierScope::~KeyModifierScope() { Translating() = m_saved; }

std::int16_t GetKeyState(int virtualKey) {
  int state = Translating();
  if (!(state & kKnown)) {
    Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    state = (held & Qt::ShiftModifier ? kShift : 0) | (held & Qt::ControlModifier ? kControl : 0) |
            (held & Qt::AltModifier ? kAlt : 0);
  }
  int bit = virtualKey == VK_SHIFT ? kShift : virtualKey == VK_CONTROL ? kControl
            : virtualKey == VK_MENU ? kAlt : 0;
  return (state & bit) ? std::int16_t(-128) : std::int16_t(0);
}
