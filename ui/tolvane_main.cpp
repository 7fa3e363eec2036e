// Tolvane: find a file by name on every fixed drive and delete it.
//
// A map of the program:
//   ui/            this entry point, the application object (tolvane_app), the main
//                  dialog (tolvane_dlg), the About box (about_dlg), the keep-alive of long
//                  walks (keep_alive) and the start-up display check (display_guard)
//   results/       the result rows and the owner-drawn results list
//   engine/        the sweep: drives, root scan, two-pass walk, name test, match handling
//   platform/fs/   file-system services over Linux: drive table, listings, delete
//   platform/gui/  the application framework and window services over Qt 6 Widgets
//   res/           dialog templates, strings, icon group, animation clip, version block
#include <QApplication>

#include "platform/gui/win_app.h"
#include "ui/display_guard.h"
#include "ui/tolvane_app.h"

namespace {

CTolvaneApp theApp;  // the one application object

}  // namespace

int main(int argc, char** argv) {
  const char* argv0 = argc > 0 ? argv[0] : "";
  // display
  DisplayGuard guard(argv0);
  QApplication application(argc, argv);
  guard.Release();
  QApplication::setQuitOnLastWindowClosed(false);
  // start-up, then the main dialog until it ends
  AfxWinInit(argv0);
  return theApp.InitInstance() ? theApp.Run() : theApp.ExitInstance();
}
