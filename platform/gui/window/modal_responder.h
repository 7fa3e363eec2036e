// The modal responder: a test hook that answers message boxes, dialogs and popup menus
// in place of a user, from inside their own modal loops.
//
// Rules of use:
//   - SetModalResponder(fn) installs fn for everything modal that opens afterwards;
//     an empty function removes it. With none, boxes and menus wait for the user.
//   - Message box: fn is called from inside the box's loop, with the box showing; it
//     returns the button to press (IDOK, IDYES, IDNO, IDCANCEL), which the layer presses
//     on the real box. 0 leaves the box to the user.
//   - Dialog: fn is called from inside the dialog's loop each time the loop finds nothing
//     pending, before it waits (idleCount 1 is the first time, with the dialog showing);
//     it may send or queue input or call EndDialog. When it queued nothing, the loop
//     then waits for input as usual. A non-zero return is sent as WM_COMMAND with that
//     id (IDOK presses OK).
//   - Popup menu: fn returns the item id to choose, or 0 to close the menu.
//   - fn may open further modal things; they call fn again (nesting).
#pragma once

#include <functional>
#include <vector>

#include "platform/gui/base/win_gui_types.h"
#include "platform/gui/text/cstring.h"

// What kind of modal thing asks.
enum class ModalKind {
  kMessageBox,  // a message box
  kDialog,      // a CDialog's loop
  kMenu,        // a popup menu
};

// What the responder sees.
struct ModalRequest {
  ModalKind kind;                 // box, dialog or menu
  CString text;                   // box: its text
  CString caption;                // box: its caption; dialog: its title
  UINT type = 0;                  // box: MB_ buttons and icon bits
  UINT templateId = 0;            // dialog: its template id
  int idleCount = 0;              // dialog: how often its loop has found nothing pending
  HWND window = nullptr;          // dialog: the dialog; box, menu: the owner
  std::vector<UINT> itemIds;      // menu: the ids of its items (0 for separators)
  std::vector<CString> itemTexts; // menu: the texts of its items
};

using ModalResponder = std::function<int(const ModalRequest& request)>;

void SetModalResponder(ModalResponder responder);  // replaces the current one
bool HasModalResponder();
int CallModalResponder(const ModalRequest& request);  // 0 when there is none
