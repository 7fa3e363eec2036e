// CTolvaneApp: runs the main dialog as the main window and routes the help command.
#include "ui/tolvane_app.h"

#include <iostream>

#include "ui/command_line.h"
#include "ui/tolvane_dlg.h"

BEGIN_MESSAGE_MAP(CTolvaneApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)  // F1 in either dialog
END_MESSAGE_MAP()

int CTolvaneApp::AnswerCommandLine(int argc, char** argv) {
  const int status = ::AnswerCommandLine(argc, argv, std::cout, std::cerr);
  if (status == ::kStartTheProgram) return CWinApp::kStartTheProgram;
  std::cout.flush();
  std::cerr.flush();
  return status;
}

BOOL CTolvaneApp::InitInstance() {
  Enable3dControlsStatic();
  {
    CTolvaneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;  // the dialog object goes with this scope
  }
  return FALSE;
}
