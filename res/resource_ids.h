// The numbers of the program's resources, controls and commands.
#pragma once

// Dialog templates.
constexpr unsigned IDD_ABOUTBOX       = 100;  // the About box
constexpr unsigned IDD_TOLVANE_DIALOG = 102;  // the main dialog

// Strings.
constexpr unsigned IDS_ABOUTBOX = 101;  // the system menu's About entry

// Icons and other resources.
constexpr unsigned IDR_MAINFRAME   = 128;  // the application icon group
constexpr unsigned IDR_SEARCH_AVI  = 132;  // the search animation, type "AVI"

// Controls of the main dialog.
constexpr int IDC_FILE_NAME   = 1000;  // edit: the name to look for
constexpr int IDC_SEARCH      = 1001;  // button: "&Find and Delete" / "&Cancel"
constexpr int IDC_WIPE        = 1002;  // check box, never shown: wipe before delete
constexpr int IDC_STATUS      = 1004;  // static: the entry at hand
constexpr int IDC_FOUND_COUNT = 1005;  // read-only edit: matches so far
constexpr int IDC_CONFIRM     = 1006;  // check box: ask before deleting
constexpr int IDC_RESULTS     = 1008;  // list view: one row per attempted delete
constexpr int IDC_ANIMATE     = 1009;  // animation: plays while sweeping

// System-menu command that opens the About box (the low four bits are the platform's).
constexpr unsigned IDM_ABOUTBOX = 0x0010;
