// A helper program for the Wayland check (wayland_check.sh): the main dialog on a fixture
// drive of temp directories (never the machine's drives), left to the user outside, who
// drives it over AT-SPI. It writes the fixture's root to ROOT before the window shows,
// and, once the dialog has ended, what its clipboard holds to CLIP. Once the window
// shows it chooses the system menu's Move, as the menu would, and prints whether Move is
// greyed afterwards (where the compositor refused the move).
//
//   wayland_window ROOT CLIP
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/window/menu.h"
#include "platform/gui/window/window_handle.h"
#include "tests/support/temp_tree.h"
#include "ui/tolvane_app.h"
#include "ui/tolvane_dlg.h"
#include "window_program.h"

namespace {

CTolvaneApp theApp;                 // the application object, named after this program
constexpr int kWaitMs = 90 * 1000;  // how long the window waits for the outside user

bool WriteFile(const char* path, const std::string& text) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  WindowProgram program(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: wayland_window ROOT CLIP\n");
    return 2;
  }
  TempTree tree;
  tree.Make({"Plan.txt", "Work/Plan.txt", "Work/keep.txt"});
  InstallDriveTable(DriveTable({Drive{'C', DRIVE_FIXED, tree.Root()}}));
  if (!WriteFile(argv[1], tree.Root() + "\n")) return 2;
  CTolvaneDlg dlg;
  theApp.m_pMainWnd = &dlg;
  QTimer::singleShot(kWaitMs, [&] { if (::IsWindow(dlg.m_hWnd)) dlg.EndDialog(IDCANCEL); });
  bool moveGreyed = false;
  QTimer::singleShot(200, [&] {
    if (!::IsWindow(dlg.m_hWnd)) return;
    dlg.SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
    if (CMenu* menu = dlg.GetSystemMenu(FALSE))
      for (const MenuItem& item : menu->Items())
        if (item.id == SC_MOVE) moveGreyed = (item.flags & MF_GRAYED) != 0;
  });
  const INT_PTR result = dlg.DoModal();
  theApp.m_pMainWnd = nullptr;
  InstallDriveTable(DriveTable{});
  const bool written = WriteFile(argv[2], QGuiApplication::clipboard()->text().toStdString());
  std::printf("platform %s; dialog ended with %s\n", qPrintable(QGuiApplication::platformName()),
              result == IDOK ? "Close" : "a timeout");
  std::printf("system menu Move: %s\n", moveGreyed ? "greyed" : "enabled");
  return written && result == IDOK ? 0 : 1;
}
