// CWinApp and the framework's start-up: the display check, the naming, InitInstance and
// Run.
#include "platform/gui/app/win_app.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/gui/app/desktop_identity.h"
#include "platform/gui/app/display_guard.h"
#include "platform/gui/app/message_pump.h"
#include "platform/gui/base/usage_check.h"
#include "platform/gui/window/window_handle.h"
#include "platform/gui/window/wnd.h"

namespace {

CWinApp*& TheApp() {
  static CWinApp* app = nullptr;
  return app;
}

std::string WithoutExtension(const std::string& name) {
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The executable's full path as started: argv[0] made absolute. A bare name (found on
// the search path by the shell) is placed in the running executable's directory; links
// are not resolved, so the name stays as started.
std::string FullPathOf(const std::string& argv0) {
  if (argv0.find('/') != std::string::npos) {
    return QFileInfo(QString::fromStdString(argv0)).absoluteFilePath().toStdString();
  }
  char running[4096];
  ssize_t n = ::readlink("/proc/self/exe", running, sizeof running - 1);
  std::string dir = n > 0 ? std::string(running, size_t(n)) : QDir::currentPath().toStdString() + "/x";
  return dir.substr(0, dir.find_last_of('/') + 1) + argv0;
}

// The path with its extension replaced by ".HLP" (added when it has none).
std::string HelpPathOf(const std::string& fullPath) {
  size_t slash = fullPath.find_last_of('/');
  std::string dir = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
  return dir + WithoutExtension(std::filesystem::path(fullPath).filename()) + ".HLP";
}

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR appName) {
  TOLVANE_REQUIRE(TheApp() == nullptr, "a second CWinApp object was constructed");
  TheApp() = this;
  if (appName) {
    m_appName = appName;
    m_pszAppName = m_appName;
    m_fixedName = true;
  }
}

CWinApp::~CWinApp() {
  if (TheApp() == this) TheApp() = nullptr;
}

int CWinApp::AnswerCommandLine(int, char**) { return kStartTheProgram; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() {
  MSG msg;
  while (m_pMainWnd && IsWindow(m_pMainWnd->m_hWnd)) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      PumpMessage();
    } else {
      WaitMessage();
    }
  }
  return ExitInstance();
}

BOOL CWinApp::PumpMessage() { return PumpOneMessage(); }

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  for (HWND h = msg->hwnd; IsWindow(h); h = h->m_topLevel ? nullptr : h->m_parent) {
    CWnd* window = CWnd::FromHandle(h);
    if (window && window->PreTranslateMessage(msg)) return TRUE;
  }
  return FALSE;
}

void CWinApp::WinHelp(DWORD data, UINT command) {
  m_lastHelp = HelpRequest{CString(m_pszHelpFilePath), command, data};
  ++m_helpRequests;  // no help viewer here: the request is recorded, nothing shown
}

void CWinApp::OnHelp() {
  HWND dialog = TopLevelOf(::GetFocus());
  if (!dialog && m_pMainWnd) dialog = TopLevelOf(m_pMainWnd->m_hWnd);
  if (!dialog) return;
  WinHelp(HID_BASE_RESOURCE + dialog->m_templateId, HELP_CONTEXT);
}

const HelpRequest* CWinApp::LastHelpRequest() const { return m_helpRequests ? &m_lastHelp : nullptr; }

void CWinApp::SetStartupName(LPCSTR argv0) {
  std::string started = argv0 ? argv0 : "";
  std::string full = FullPathOf(started);
  m_exeName = WithoutExtension(std::filesystem::path(started).filename()).c_str();
  m_pszExeName = m_exeName;
  if (!m_fixedName) {
    m_appName = m_exeName;
    m_pszAppName = m_appName;
  }
  m_helpPath = HelpPathOf(full).c_str();
  m_pszHelpFilePath = m_helpPath;
  ApplyDesktopIdentity();
}

CWinApp* AfxGetApp() { return TheApp(); }

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

BOOL AfxWinInit(LPCSTR argv0) {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  app->SetStartupName(argv0);
  return TRUE;
}

int AfxWinMain(int argc, char** argv) {
  const char* argv0 = argc > 0 ? argv[0] : "";
  CWinApp* app = AfxGetApp();
  TOLVANE_REQUIRE(app, "no CWinApp object: the program must define one with static storage");
  // --help, an error and the like: no display, no window
  const int answered = app->AnswerCommandLine(argc, argv);
  if (answered != CWinApp::kStartTheProgram) return answered;
  // display
  DisplayGuard guard(argv0);
  QApplication application(argc, argv);
  guard.Release();
  QApplication::setQuitOnLastWindowClosed(false);
  // start-up, then the program until it ends
  AfxWinInit(argv0);
  return app->InitInstance() ? app->Run() : app->ExitInstance();
}
