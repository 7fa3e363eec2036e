// A helper program that shows the main dialog sweeping a directory of the caller's choice
// as drive C: (never the machine's drives), on whatever display Qt is given.
//
//   sweep_window bench DIR NAME    sweeps DIR for NAME, answers every question No, prints
//                                  the sweep's own time ("sweep 0.123 s") and ends
//   sweep_window screenshot PNG    makes a small fixture tree under /tmp, sweeps it for
//                                  Plan.txt answering Yes, saves the window as PNG while
//                                  the fourth question shows, removes the tree and ends
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/fs/base/file_services.h"
#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/window/modal_responder.h"
#include "platform/gui/window/window_handle.h"
#include "res/resource_ids.h"
#include "tests/support/temp_tree.h"
#include "ui/tolvane_app.h"
#include "ui/tolvane_dlg.h"
#include "window_program.h"

namespace {

CTolvaneApp theApp;  // the application object, named after this program

int Usage() {
  std::fprintf(stderr, "usage: sweep_window bench DIR NAME | sweep_window screenshot PNG\n");
  return 2;
}

// The fixture drive's tree under /tmp, removed when the object goes.
struct FixtureTree : TempTree {
  FixtureTree() {
    Make({"Plan.txt", "Projects/Plan.txt", "Projects/budget.ods", "Projects/Old/PLAN.TXT",
          "Projects/Old/2019/plan.txt", "Notes/todo.txt", "Work/Plan.txt", "Work/report.odt"});
  }
};

// Runs the dialog on drive C: = dir: types name, presses the button, answers as told.
int Sweep(const std::string& dir, const char* name, bool yes, const char* screenshot) {
  char mount[PATH_MAX];
  if (!::realpath(dir.c_str(), mount)) return Usage();
  InstallDriveTable(DriveTable({Drive{'C', DRIVE_FIXED, mount}}));
  CTolvaneDlg dlg;
  theApp.m_pMainWnd = &dlg;
  int questions = 0;
  double seconds = 0;
  bool started = false;
  SetModalResponder([&](const ModalRequest& request) -> int {
    if (request.kind == ModalKind::kMessageBox) {
      if (request.caption != "Confirm") return IDOK;
      if (screenshot && ++questions == 4) WidgetOf(dlg.m_hWnd)->grab().save(screenshot, "PNG");
      return yes ? IDYES : IDNO;
    }
    if (request.kind != ModalKind::kDialog || request.window != dlg.m_hWnd || started) return 0;
    started = true;
    dlg.SetDlgItemText(IDC_FILE_NAME, name);
    auto begin = std::chrono::steady_clock::now();
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, IDC_SEARCH)));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return IDOK;  // "&Close"
  });
  dlg.DoModal();
  SetModalResponder(nullptr);
  theApp.m_pMainWnd = nullptr;
  InstallDriveTable(DriveTable{});
  if (!screenshot) std::printf("sweep %.3f s\n", seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  WindowProgram program(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "bench") == 0) return Sweep(argv[2], argv[3], false, nullptr);
  if (argc == 3 && std::strcmp(argv[1], "screenshot") == 0) {
    FixtureTree tree;
    return Sweep(tree.Root(), "Plan.txt", true, argv[2]);
  }
  return Usage();
}
