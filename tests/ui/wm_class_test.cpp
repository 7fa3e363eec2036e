// The main window's X11 class is the desktop entry's StartupWMClass, also when the
// executable was started under another name, so docks show the window under its
// launcher. Runs on an X display (ctest starts it under xvfb-run), not offscreen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <string>

#include "platform/gui/app/win_app.h"
#include "platform/gui/window/window_handle.h"
#include "tests/res/desktop_entry_keys.h"
#include "tests/res/res_test_files.h"
#include "ui_fixture.h"

extern const char* g_argv0;  // this executable as started (ui_test_main.cpp)

namespace {

// The class part of the WM_CLASS property of X window id ("" when xprop cannot tell):
// xprop prints WM_CLASS(STRING) = "instance", "class".
std::string WindowClassOf(WId window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window), "WM_CLASS"});
  if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0) return "";
  QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
  QStringList quoted = line.split('"');
  return quoted.size() >= 5 ? quoted[3].toStdString() : "";  // text between the 3rd and 4th "
}

class DesktopIdentity : public MainDialogTest {};

TEST_F(DesktopIdentity, WindowClassIsTheEntrysStartupWMClassUnderAnyExecutableName) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "needs an X display: run under xvfb-run";
  auto entry = ReadDesktopEntry(ReadFileText(TOLVANE_DESKTOP_DIR "/org.example.Tolvane.desktop"));
  ASSERT_FALSE(entry["StartupWMClass"].empty());
  // started under another name: the captions follow it, the window class does not
  ASSERT_TRUE(AfxWinInit("/opt/elsewhere/Finder"));
  EXPECT_STREQ(AfxGetApp()->m_pszAppName, "Finder");
  std::string windowClass;
  Run([&] { windowClass = WindowClassOf(m_dlg->m_hWnd->m_widget->winId()); });
  AfxWinInit(g_argv0);
  EXPECT_EQ(windowClass, entry["StartupWMClass"]);
}

}  // namespace
