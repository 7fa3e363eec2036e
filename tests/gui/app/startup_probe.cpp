// A program of nothing but an application object, started by the window layer's own main
// (AfxWinMain): what the start-up tests run from outside. It reports each step of the
// start-up on standard output; TOLVANE_PROBE_INIT=1 makes InitInstance return TRUE.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gui/app/win_app.h"

namespace {

constexpr int kProbeExitCode = 7;  // ExitInstance's result, the process's exit status

class CProbeApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    const char* init = std::getenv("TOLVANE_PROBE_INIT");
    std::printf("InitInstance %s %s\n", m_pszAppName ? m_pszAppName : "(no name)",
                QCoreApplication::applicationName().toUtf8().constData());
    return init && std::strcmp(init, "1") == 0;
  }
  int Run() override {
    std::printf("Run\n");
    return CWinApp::Run();  // no main window: ends at once through ExitInstance
  }
  int ExitInstance() override {
    std::printf("ExitInstance\n");
    return kProbeExitCode;
  }
};

CProbeApp theApp;  // the one application object

}  // namespace
