// Tolvane's one application object: the program's own part of the executable, which the
// framework's entry (main and AfxWinMain in platform/gui/) starts.
//
// Tolvane: find a file by name on every fixed drive and delete it. A map of the program:
//   ui/            this application object, the application class (tolvane_app), the main
//                  dialog (tolvane_dlg), the About box (about_dlg), what asks a
//                  running sweep to stop (stop_request) and the check of the command
//                  line, with the answers to --help and --version (command_line)
//   results/       the result rows and the owner-drawn results list
//   engine/        the sweep: drives, root scan, two-pass walk, name test, match handling
//   platform/fs/   file-system services over Linux: drive table, listings, delete
//   platform/gui/  the application framework and window services over Qt 6 Widgets; its
//                  start-up (win_app, app_main) checks for a display (display_guard),
//                  names the program and runs it; app/keep_alive keeps a window
//                  answering during long walks
//   res/           dialog templates, strings, icon group, animation clip, version block
#include "ui/tolvane_app.h"

namespace {

CTolvaneApp theApp;  // the one application object

}  // namespace
