// CTolvaneApp: the application object: it runs the main dialog as the main window and
// routes the help command.
#pragma once

#include "platform/gui/app/win_app.h"

class CTolvaneApp : public CWinApp {
 public:
  CTolvaneApp() = default;

  int AnswerCommandLine(int argc, char** argv) override;  // help, version, errors (command_line.h)
  BOOL InitInstance() override;  // runs the main dialog; FALSE: the program then ends

 protected:
  DECLARE_MESSAGE_MAP()
};
