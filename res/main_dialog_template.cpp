// Template of the main dialog: its header and controls in template (and tab) order.
#include "platform/gui/base/win_messages.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/animate_ctrl.h"
#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/dialog/dialog_template.h"
#include "res/resource_ids.h"

namespace {

// Shared by the controls that are shown. The wipe check box spells out WS_CHILD alone, because
// adding this constant would make it visible.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The row order is the tab order, so moving a row changes how the keyboard walks the dialog even
// when its coordinates stay the same. Positions and sizes are dialog units, which scale with the
// template's font. The frame, the search button, the list and the Close button all end at x = 260,
// for example 195 + 65 and 7 + 253, which leaves a margin of 7 in the width of 267. IDC_STATIC is
// shared by several rows, so a control that code must reach needs its own number.
// LVS_OWNERDRAWFIXED leaves the painting of the result rows to the program.
const DialogControl kControls[] = {
    // id              class            text                  x    y   cx  cy  style
    {IDOK,            "button",        "&Close",            210, 145,  50, 14,
     kChild | BS_PUSHBUTTON | WS_TABSTOP},                                  // ends the dialog
    {IDC_STATIC,      "static",        "Name of the file:",  41,  15,  56,  8,
     kChild | SS_LEFT | WS_GROUP},                                          // label
    {IDC_FILE_NAME,   "edit",          "",                  101,  15,  86, 15,
     kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},                     // the name
    {IDC_STATIC,      "button",        "Searching",           7,  45, 253, 30,
     kChild | BS_GROUPBOX},                                                 // status frame
    {IDC_SEARCH,      "button",        "&Find and Delete",  195,  15,  65, 15,
     kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},                               // start / cancel
    {IDC_WIPE,        "button",        "Wipe this file",    190,  35,  61, 10,
     WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED},                // never shown
    {IDC_STATUS,      "static",        "...",                21,  52, 229, 18,
     kChild | SS_LEFT | WS_GROUP},                                          // entry at hand
    {IDC_FOUND_COUNT, "edit",          "",                   60, 144,  41, 13,
     kChild | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP},                   // match counter
    {IDC_CONFIRM,     "button",        "Confirm before deleting", 89, 36, 96, 10,
     kChild | BS_AUTOCHECKBOX | WS_TABSTOP},                                // ask first
    {IDC_STATIC,      "static",        "Found files :",      10, 144,  45, 11,
     kChild | SS_CENTER | WS_GROUP},                                        // counter label
    {IDC_RESULTS,     "SysListView32", "List1",               7,  86, 253, 55,
     kChild | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED | WS_BORDER |
         WS_TABSTOP},                                                       // outcomes
    {IDC_ANIMATE,     "SysAnimate32",  "Animate1",            7,   7,  26, 21,
     kChild | ACS_TRANSPARENT | WS_TABSTOP},                                // search clip
    {IDC_STATIC,      "static",        "Results",             7,  76,  39,  8,
     kChild | SS_CENTER | WS_GROUP},                                        // list label
};

// DS_SETFONT makes the font fields below take effect, and through them the size of every dialog
// unit, so another font resizes the whole layout. The control count is worked out from the array,
// so a row added to kControls needs no change here.
const DialogTemplate kMainDialog = {
    true,                                                        // extended template
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,                                             // own taskbar button
    0, 0, 267, 164,                                              // centred on the screen
    "Tolvane",                                                   // title
    "MS Sans Serif", 8, 400, false,                              // font
    kControls, int(sizeof kControls / sizeof kControls[0]),
};

// Ties the template to the number 102. Nothing else in this file mentions the object, so it may
// look unused, but it is the only link here between the two.
const DialogResource kRegistration{IDD_TOLVANE_DIALOG, kMainDialog};

}  // namespace
