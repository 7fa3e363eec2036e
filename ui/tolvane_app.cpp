// CTolvaneApp: runs the main dialog as the main window and routes the help command.
#include "ui/tolvane_app.h"

#include <iostream>

#include "ui/command_line.h"
#include "ui/tolvane_dlg.h"

BEGIN_MESSAGE_MAP(CTolvaneApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)  // F1 in either dialog
END_MESSAGE_MAP()

BOOL CTolvaneApp::AnswerCommandLine(int argc, char** argv) {
  if (!::AnswerCommandLine(argc, argv, std::cout)) return FALSE;
  std::cout.flush();
  return TRUE;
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
