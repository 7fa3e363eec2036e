// The names the desktop knows the program's windows by, and their start-up setting.
//
// A dock matches a window to its launcher by the window's X11 class (WM_CLASS, which Qt
// takes from its application name) against the desktop entry's StartupWMClass, and on
// Wayland by the application id (Qt's desktop file name) against the entry's file name.
// Both are fixed here, so the match holds whatever name the executable was started under;
// the application name of the framework (m_pszAppName, the caption of boxes) still
// follows the executable's name as started.
#pragma once

constexpr const char* kDesktopWindowClass = "Tolvane";           // WM_CLASS class part
constexpr const char* kDesktopFileName = "org.example.Tolvane";  // entry's file name

// Gives the running QGuiApplication both names. Call at start-up, before the first
// window is created: Qt reads the class once, for its first window.
void ApplyDesktopIdentity();
