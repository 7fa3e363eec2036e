// Message boxes: modal question and note boxes owned by a window.
//
// Rules of use:
//   - The box is modal to its owner, which is disabled while it shows (it takes no input;
//     a close request to it is held until the box is gone); null owner: the
//     application's main window, if any. Caption null: the application's name.
//   - "\n" in the text is a line break; the text is plain (no markup). Texts are bytes;
//     ill-formed UTF-8 shows replacement characters. A line too long for the box wraps at
//     any character (a long path is shown whole; assistive technology reads the text
//     without the break marks); the box grows to at most half the screen's width and
//     stays on the screen.
//   - For its first half second the box takes no keys and no clicks, and a key already
//     down when it appeared acts only once pressed again (input_guard.h); the responder
//     and assistive tools press its buttons at any time.
//   - The result is the id of the button pressed: IDOK, IDYES, IDNO (IDCANCEL when the
//     box of an OK/Cancel kind is closed).
#pragma once

#include "platform/gui/base/win_gui_types.h"

class QWidget;

constexpr UINT MB_OK = 0x0000;                // OK only
constexpr UINT MB_OKCANCEL = 0x0001;          // OK and Cancel
constexpr UINT MB_YESNOCANCEL = 0x0003;       // Yes, No and Cancel
constexpr UINT MB_YESNO = 0x0004;             // Yes and No
constexpr UINT MB_ICONHAND = 0x0010;          // stop icon
constexpr UINT MB_ICONERROR = MB_ICONHAND;    // stop icon
constexpr UINT MB_ICONQUESTION = 0x0020;      // question icon
constexpr UINT MB_ICONEXCLAMATION = 0x0030;   // warning icon
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;      // information icon
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON2 = 0x0100;        // second button is the default
constexpr UINT MB_TYPEMASK = 0x000F;          // the buttons bits
constexpr UINT MB_ICONMASK = 0x00F0;          // the icon bits

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);  // the box; its answer
QWidget* ShowingMessageBox();  // the innermost box showing now (a QMessageBox), or null
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);  // owned by the main window
