// The test dialogs: a template with every control kind the framework builds, a base
// dialog class and a derived one with message maps and bound members, and a small child
// dialog whose template is not visible.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/controls/button.h"
#include "platform/gui/controls/edit.h"
#include "platform/gui/controls/static_ctrl.h"
#include "platform/gui/dialog/dialog.h"

constexpr UINT IDD_TEST = 9001;         // the main test dialog (visible, extended)
constexpr UINT IDD_CHILD = 9002;        // a child dialog (classic, not visible, OK only)
constexpr UINT IDR_TEST_ICON = 9128;    // the icon group the test dialog shows
constexpr int IDC_GO = 1001;            // "&Go", the default button
constexpr int IDC_CHECK = 1002;         // "&Check it", auto check box
constexpr int IDC_NAME = 1003;          // edit with border, after the "&Name:" static
constexpr int IDC_COUNT = 1004;         // read-only edit without border
constexpr int IDC_HIDDEN = 1005;        // hidden, disabled check box
constexpr int IDC_STATUS = 1006;        // centred static "A & B" (no prefix)
constexpr int IDC_BASEONLY = 1007;      // "&Base": handled by the base class's map only
constexpr int IDC_DISABLED = 1008;      // "&Disabled" push button, disabled
constexpr UINT kTestNotifyCode = UINT(-777);  // a notification the derived map binds
constexpr UINT IDM_TEST_COMMAND = 0x0020;     // a system-menu item the tests append

void RegisterTestResources();           // templates and icon, once

// The base class: a map of its own, which the derived class's map chains to.
class CBaseTestDlg : public CDialog {
 public:
  CBaseTestDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
  std::vector<std::string> m_log;       // handler calls, in order

 protected:
  void OnBaseOnly();                    // IDC_BASEONLY clicked
  void OnCheckBase();                   // IDC_CHECK: hidden by the derived map
  DECLARE_MESSAGE_MAP()
};

class CTestDlg : public CBaseTestDlg {
 public:
  explicit CTestDlg(CWnd* parent = nullptr) : CBaseTestDlg(IDD_TEST, parent) {}

  CButton m_ctlCheck;                   // IDC_CHECK
  CEdit m_ctlName;                      // IDC_NAME
  CStatic m_ctlStatus;                  // IDC_STATUS
  std::function<void()> m_onGo;         // what a press of Go does besides logging
  std::function<void()> m_onClose;      // what a close request does besides logging
  bool m_visibleDuringInit = true;      // IsWindowVisible inside OnInitDialog
  bool m_visibleAtFirstEvent = false;   // IsWindowVisible when an event queued there ran
  std::vector<UINT> m_sysCommands;      // WM_SYSCOMMAND ids received
  std::vector<UINT> m_notifyCodes;      // WM_NOTIFY codes handled
  int m_exchanges = 0;                  // DoDataExchange calls

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnGo();
  void OnCheck();
  void OnClose();
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnNotifyStatus(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

// A child dialog on IDD_CHILD: no members, the framework's defaults.
class CChildDlg : public CDialog {
 public:
  explicit CChildDlg(CWnd* parent = nullptr) : CDialog(IDD_CHILD, parent) {}
  bool m_visibleDuringInit = true;      // IsWindowVisible inside OnInitDialog
  bool m_visibleAtFirstEvent = false;   // IsWindowVisible when an event queued there ran
  BOOL OnInitDialog() override;
};
