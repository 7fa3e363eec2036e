// CWinApp: the application object, the start-up that names it, the pump's entry and the
// help command's route; and the library's entry point.
//
// Rules of use:
//   - The program defines exactly one CWinApp-derived object with static storage; its
//     constructor makes it the one AfxGetApp returns (a second is a usage error).
//   - The library's main (app_main.cpp) is the program's main: it calls AfxWinMain, which
//     first offers the arguments to AnswerCommandLine (an exit status: the program answered
//     them itself, its usage, its version or an error, and the process ends with that
//     status before any display or window is opened; kStartTheProgram: go on), then
//     constructs the QApplication under a DisplayGuard (no display: one line on standard
//     error and exit status 1, display_guard.h), runs AfxWinInit with argv[0]
//     (application name = base name as started, without directory and extension; help
//     path = the executable's full path with its extension replaced by ".HLP"; the
//     desktop's window class and file name are fixed, desktop_identity.h), then
//     InitInstance; FALSE ends the program at once through ExitInstance, TRUE runs Run.
//     A test executable has its own main and calls AfxWinInit itself.
//   - PumpMessage handles one message or one batch (message_pump.h).
//   - F1 becomes WM_COMMAND ID_HELP to the main window, which routes it on to this object;
//     a map entry ON_COMMAND(ID_HELP, CWinApp::OnHelp) asks WinHelp for topic 0x20000 +
//     the template id of the dialog with the focus. There is no help viewer here:
//     WinHelp records the request (LastHelpRequest) and shows nothing.
//
// The room platform/gui/app/ (this is its main header). The application: the app object
// and the program's entry, the message pump, the input filter and the one test of user
// input, key state, the desktop identity and the display guard. It links window;
// platform/gui/README.md draws the rooms and their arrows.

#pragma once

#include "platform/gui/text/cstring.h"
#include "platform/gui/window/cmd_target.h"

class CWnd;

// One request the help command made.
struct HelpRequest {
  CString helpFile;  // the help file's path
  UINT command;      // HELP_CONTEXT ...
  DWORD data;        // the topic
};

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  // The arguments after argv[0], before anything else: the exit status when the program
  // answered them itself (its usage, its version, an error) and ends there, else
  // kStartTheProgram. The default answers nothing.
  static constexpr int kStartTheProgram = -1;
  virtual int AnswerCommandLine(int argc, char** argv);
  virtual BOOL InitInstance();   // the program's start; FALSE: end at once
  virtual int ExitInstance();    // exit processing; the process's exit code
  virtual int Run();             // after InitInstance returned TRUE: loop until quit
  virtual BOOL PumpMessage();    // one message or batch; TRUE unless quitting
  virtual BOOL PreTranslateMessage(MSG* msg);  // the window's chain, then nothing
  BOOL Enable3dControlsStatic() { return TRUE; }  // nothing to do here
  virtual void WinHelp(DWORD data, UINT command);
  void OnHelp();                 // the help command: topic of the focused dialog

  CWnd* m_pMainWnd = nullptr;    // the main window (the main dialog)
  LPCSTR m_pszAppName = nullptr; // the application name (caption of boxes)
  LPCSTR m_pszExeName = nullptr; // the executable's base name without extension
  LPCSTR m_pszHelpFilePath = nullptr;  // the help file's path
  const HelpRequest* LastHelpRequest() const;  // the latest help request, or null
  int HelpRequestCount() const { return m_helpRequests; }  // requests made so far

  // Start-up: names the application from the executable as started (argv[0]).
  void SetStartupName(LPCSTR argv0);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CString m_appName;                   // storage for m_pszAppName
  CString m_exeName;                   // storage for m_pszExeName
  CString m_helpPath;                  // storage for m_pszHelpFilePath
  bool m_fixedName = false;            // the constructor was given a name
  int m_helpRequests = 0;              // help requests made so far
  HelpRequest m_lastHelp{};            // the latest one
};

CWinApp* AfxGetApp();       // the application object, or null before it exists
CWnd* AfxGetMainWnd();      // its main window, or null
BOOL AfxWinInit(LPCSTR argv0);      // start-up naming of AfxGetApp(); FALSE without app
int AfxWinMain(int argc, char** argv);  // the whole program: what main calls
