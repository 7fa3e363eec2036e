// Keys as the pre-translation chain sees them: virtual-key codes, and the state of the
// modifier keys for the key being translated.
//
// Rules of use:
//   - A key press reaches PreTranslateMessage as WM_KEYDOWN (WM_SYSKEYDOWN with Alt)
//     with wParam = its virtual key: VK_ codes below, 'A'..'Z' and '0'..'9' for letters
//     and digits.
//   - GetKeyState(VK_SHIFT / VK_CONTROL / VK_MENU) is negative while that modifier is
//     held for the key in translation (outside it: the keyboard's current state).
#pragma once

#include <cstdint>

#include "platform/gui/base/win_gui_types.h"

constexpr int VK_BACK = 0x08;     // Backspace
constexpr int VK_TAB = 0x09;      // Tab (Shift+Tab: VK_TAB with Shift held)
constexpr int VK_RETURN = 0x0D;   // Enter
constexpr int VK_SHIFT = 0x10;    // Shift
constexpr int VK_CONTROL = 0x11;  // Ctrl
constexpr int VK_MENU = 0x12;     // Alt
constexpr int VK_ESCAPE = 0x1B;   // Escape
constexpr int VK_SPACE = 0x20;    // Space
constexpr int VK_LEFT = 0x25;     // arrow left
constexpr int VK_UP = 0x26;       // arrow up
constexpr int VK_RIGHT = 0x27;    // arrow right
constexpr int VK_DOWN = 0x28;     // arrow down
constexpr int VK_DELETE = 0x2E;   // Delete
constexpr int VK_APPS = 0x5D;     // the context-menu key
constexpr int VK_F1 = 0x70;       // F1
constexpr int VK_F4 = 0x73;       // F4
constexpr int VK_F10 = 0x79;      // F10 (Shift+F10: the context menu)

std::int16_t GetKeyState(int virtualKey);  // < 0 while held

// The modifiers of the key in translation, for the duration of one scope.
class KeyModifierScope {
 public:
  KeyModifierScope(bool shift, bool control, bool alt);
  ~KeyModifierScope();
  KeyModifierScope(const KeyModifierScope&) = delete;
  KeyModifierScope& operator=(const KeyModifierScope&) = delete;

 private:
  int m_saved;  // the state it replaced
};
