// Template of the About box: its header and controls in template (and tab) order.
#include "platform/gui/base/win_messages.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/dialog/dialog_template.h"
#include "res/resource_ids.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const DialogControl kControls[] = {
    // id         class      text                          x    y   cx   cy  style
    {IDC_STATIC, "static", nullptr,                        7,  26,  20,  20, kChild | SS_ICON,
     0, IDR_MAINFRAME},                                                      // the icon
    {IDC_STATIC, "static", "Tolvane Ver 1.0",             49,   7,  95,   8,
     kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP},                             // name, version
    {IDC_STATIC, "static", "Written by Kestrin",          37,  25, 114,   8,
     kChild | SS_CENTER | WS_GROUP},                                         // author
    {IDOK,       "button", "OK",                         156,   7,  50,  14,
     kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},                     // closes the box
    {IDC_STATIC, "static", "e-mail: kestrin@example.org", 47,  39,  98,  12,
     kChild | SS_CENTER | WS_GROUP},                                         // contact
};

const DialogTemplate kAboutBox = {
    false,                                                          // classic template
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,  // shown by its loop
    0,                                                              // no extended style
    0, 0, 213, 73,                                                  // centred over owner
    "About Tolvane",                                                // title
    "MS Sans Serif", 8, 0, false,                                   // font
    kControls, int(sizeof kControls / sizeof kControls[0]),
};

const DialogResource kRegistration{IDD_ABOUTBOX, kAboutBox};

}  // namespace
