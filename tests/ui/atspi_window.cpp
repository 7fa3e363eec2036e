// A helper program for the AT-SPI check (atspi_check.sh): it shows the main dialog on a
// fixture drive of temp directories (never the machine's drives), sweeps it for
// Plan.txt answering every question Yes while one file vanishes before its delete, so
// the list holds deleted and failed rows, writes the rows as the list holds them to
// ROWS ("path<TAB>outcome" per line, top first), and then waits for the user: a press of
// "Close" from outside (through AT-SPI) ends it; after a minute it ends by itself.
//
//   atspi_window ROWS
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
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

CTolvaneApp theApp;                 // the application object, named after this program
constexpr int kWaitMs = 60 * 1000;  // how long the window waits for the outside user

// The fixture drive's tree under /tmp, removed when the object goes.
struct FixtureTree : TempTree {
  FixtureTree() { Make({"Plan.txt", "Work/Plan.txt", "Work/Old/plan.txt", "Work/keep.txt"}); }
};

bool WriteRows(CTolvaneDlg& dlg, const char* path) {
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  for (int row = 0; row < dlg.m_ctlResults.GetItemCount(); ++row) {
    std::fprintf(out, "%s\t%s\n", dlg.m_ctlResults.GetItemText(row, 0).Bytes().c_str(),
                 dlg.m_ctlResults.GetItemText(row, 1).Bytes().c_str());
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  WindowProgram program(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: atspi_window ROWS\n");
    return 2;
  }
  FixtureTree tree;
  InstallDriveTable(DriveTable({Drive{'C', DRIVE_FIXED, tree.Root()}}));
  CTolvaneDlg dlg;
  theApp.m_pMainWnd = &dlg;
  bool started = false, written = false;
  SetModalResponder([&](const ModalRequest& request) -> int {
    if (request.kind == ModalKind::kMessageBox) {
      if (request.caption != "Confirm") return IDOK;
      if (request.text.Bytes().find("C:\\Work\\Plan.txt") != std::string::npos)
        ::unlink(tree.Real("Work/Plan.txt").c_str());  // gone before its delete: a failed row
      return IDYES;
    }
    if (request.kind != ModalKind::kDialog || request.window != dlg.m_hWnd || started) return 0;
    started = true;
    dlg.SetDlgItemText(IDC_FILE_NAME, "Plan.txt");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, IDC_SEARCH)));
    written = WriteRows(dlg, argv[1]);
    QTimer::singleShot(kWaitMs, WidgetOf(dlg.m_hWnd), [&] { dlg.EndDialog(IDCANCEL); });
    return 0;  // wait for the outside user
  });
  const INT_PTR result = dlg.DoModal();
  SetModalResponder(nullptr);
  theApp.m_pMainWnd = nullptr;
  InstallDriveTable(DriveTable{});
  std::printf("dialog ended with %s\n", result == IDOK ? "Close" : "a timeout");
  return written && result == IDOK ? 0 : 1;
}
