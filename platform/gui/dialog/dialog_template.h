// Dialog templates as data: the dialog's header (styles, place and size in dialog units,
// font, title) and its controls in template order, registered by template id.
//
// Rules of use:
//   - A template and its controls have static storage; the registry keeps pointers. The
//     resources register templates before InitInstance runs (static DialogResource
//     objects in res/, whose object file must be linked in).
//   - Controls are listed in template order, which is also the tab order and the order of
//     creation (later controls lie above earlier ones).
//   - className is a window class name compared without regard to case ("button",
//     "edit", "static", "SysListView32", ...): see window_class_registry.h.
//   - A control's text is `text`, or, when textId is not 0, the resource of that number
//     (an SS_ICON static names its icon so).
//   - x, y, cx, cy are dialog units: x and cx in quarters of the font's average character
//     width, y and cy in eighths of its height (see dialog_units.h).
#pragma once

#include "platform/win_types.h"

// One control entry.
struct DialogControl {
  int id;              // control id, -1 (IDC_STATIC) for one never addressed
  LPCSTR className;    // window class name
  LPCSTR text;         // initial text; null is empty
  short x;             // left, in dialog units
  short y;             // top, in dialog units
  short cx;            // width, in dialog units
  short cy;            // height, in dialog units
  DWORD style;         // WS_CHILD | WS_VISIBLE | class bits ...
  DWORD exStyle = 0;   // extended style
  WORD textId = 0;     // a resource number given instead of a text (0: none)
  DWORD helpId = 0;    // help id (extended templates)
};

// The dialog's header and its controls.
struct DialogTemplate {
  bool extended;                  // an extended (DIALOGEX) template
  DWORD style;                    // WS_POPUP | WS_CAPTION | DS_... bits
  DWORD exStyle;                  // extended style
  short x;                        // left, in dialog units (0, 0: centred)
  short y;                        // top, in dialog units
  short cx;                       // client width, in dialog units
  short cy;                       // client height, in dialog units
  LPCSTR title;                   // caption text
  LPCSTR fontName;                // font face when DS_SETFONT ("MS Sans Serif")
  WORD pointSize;                 // font size in points
  WORD weight;                    // font weight (extended; 0 or 400 normal)
  bool italic;                    // italic font (extended)
  const DialogControl* controls;  // first control
  int controlCount;               // number of controls
};

void RegisterDialogTemplate(UINT id, const DialogTemplate& dialog);  // once per id
const DialogTemplate* FindDialogTemplate(UINT id);                   // null when none

// Registers one template at static initialisation.
struct DialogResource {
  DialogResource(UINT id, const DialogTemplate& dialog) { RegisterDialogTemplate(id, dialog); }
};
