// A helper program that shows the main dialog sweeping a directory of the caller's choice
// as drive C: (never the machine's drives), on whatever display Qt is given.
//
//   sweep_window bench DIR NAME    sweeps DIR for NAME with "Confirm before deleting"
//                                  cleared, so give it a name that matches nothing: from
//                                  the press of "Find and Delete" until "Searching Finished"
//                                  comes, prints the sweep's wall and CPU time ("sweep 0.123
//                                  s, cpu 0.456 s", as the headless sweep's --time does) and
//                                  ends; fails when the note never came or a match was
//                                  found, and ends at once, before the change, when a
//                                  delete is about to happen: it never changes a file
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
#include <ctime>
#include <string>
#include <unistd.h>

#include "platform/fs/base/file_services.h"
#include "platform/fs/change/testing.h"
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

// The CPU time of the whole process, every thread's, in seconds.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the dialog on drive C: = dir: types name, presses the button, answers as told. With
// confirm cleared the option is turned off before the press, as a click on it would.
int Sweep(const std::string& dir, const char* name, bool yes, bool confirm, const char* screenshot) {
  char mount[PATH_MAX];
  if (!::realpath(dir.c_str(), mount)) return Usage();
  InstallDriveTable(DriveTable({Drive{'C', DRIVE_FIXED, mount}}));
  CTolvaneDlg dlg;
  theApp.m_pMainWnd = &dlg;
  int questions = 0;
  bool started = false;
  bool finished = false;
  std::chrono::steady_clock::time_point begin;
  double cpuBegin = 0, seconds = 0, cpu = 0;
  SetModalResponder([&](const ModalRequest& request) -> int {
    if (request.kind == ModalKind::kMessageBox) {
      if (request.caption != "Confirm") {
        if (request.text == "Searching Finished" && !finished) {
          finished = true;
          seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
          cpu = ProcessCpuSeconds() - cpuBegin;
        }
        return IDOK;
      }
      if (screenshot && ++questions == 4) WidgetOf(dlg.m_hWnd)->grab().save(screenshot, "PNG");
      return yes ? IDYES : IDNO;
    }
    if (request.kind != ModalKind::kDialog || request.window != dlg.m_hWnd || started) return 0;
    started = true;
    dlg.SetDlgItemText(IDC_FILE_NAME, name);
    if (!confirm) {
      dlg.m_ctlConfirm.SetCheck(BST_UNCHECKED);
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIRM, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, IDC_CONFIRM)));
    }
    begin = std::chrono::steady_clock::now();
    cpuBegin = ProcessCpuSeconds();
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, IDC_SEARCH)));
    return IDOK;  // "&Close"
  });
  dlg.DoModal();
  SetModalResponder(nullptr);
  theApp.m_pMainWnd = nullptr;
  InstallDriveTable(DriveTable{});
  if (screenshot) return 0;
  if (!finished) {
    std::fprintf(stderr, "sweep_window: \"Searching Finished\" never came\n");
    return 1;
  }
  if (dlg.m_bConfirm != (confirm ? 1 : 0) || dlg.m_nFound != 0) {
    std::fprintf(stderr, "sweep_window: confirm %d, %ld found: not a sweep that matches nothing\n",
                 int(dlg.m_bConfirm), static_cast<long>(dlg.m_nFound));
    return 1;
  }
  std::printf("sweep %.6f s, cpu %.6f s\n", seconds, cpu);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  WindowProgram program(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "bench") == 0) {
    ObserveChanges([](FileChange, LPCSTR path) {
      std::fprintf(stderr, "sweep_window: %s matches and was about to be deleted; ended\n", path);
      std::_Exit(3);
    });
    return Sweep(argv[2], argv[3], false, false, nullptr);
  }
  if (argc == 3 && std::strcmp(argv[1], "screenshot") == 0) {
    FixtureTree tree;
    return Sweep(tree.Root(), "Plan.txt", true, true, argv[2]);
  }
  return Usage();
}
