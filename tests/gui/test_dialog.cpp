// The test dialogs' templates, classes and message maps.
#include "test_dialog.h"

#include "gui_fixture.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/dialog/dialog_template.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/window/data_exchange.h"
#include "resources/ico_builder.h"

namespace {

// Defines two dialogs and records what happens to them. RegisterTestResources puts the templates
// and the icon under their ids, and the dialog classes load them by those ids. Message maps route
// commands and notifications to handlers that append to logs, and OnGo and OnClose also call a
// function supplied by the test. A test can therefore run code inside a handler and compare the
// order of events afterwards.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;  // every visible control

// The order matters: the "&Name:" static comes right before the edit, so its mnemonic leads there.
// The hidden check box spells out its styles because kChild would make it visible. The icon static
// has no text and names its icon in the last field.
const DialogControl kTestControls[] = {
    {IDOK, "button", "&OK", 150, 7, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {-1, "static", "&Name:", 7, 9, 30, 8, kChild | SS_LEFT},
    {IDC_NAME, "edit", "", 40, 7, 100, 12, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_GO, "button", "&Go", 150, 25, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {-1, "button", "Options", 7, 45, 140, 40, kChild | BS_GROUPBOX},
    {IDC_CHECK, "button", "&Check it", 14, 57, 80, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {IDC_HIDDEN, "button", "Hidden", 14, 70, 80, 10,
     WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED},
    {IDC_COUNT, "edit", "", 100, 57, 40, 12, kChild | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP},
    {IDC_STATUS, "static", "A & B", 7, 90, 140, 8, kChild | SS_CENTER | SS_NOPREFIX},
    {-1, "static", nullptr, 170, 45, 20, 20, kChild | SS_ICON, 0, WORD(IDR_TEST_ICON)},
    {IDC_BASEONLY, "button", "&Base", 150, 65, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_DISABLED, "button", "&Disabled", 150, 85, 50, 14,
     kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED},
};

// WS_VISIBLE has the dialog shown right after OnInitDialog; kChildDialog leaves it out and is
// shown only when its loop has nothing pending.
const DialogTemplate kTestDialog = {
    true, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW, 0, 0, 210, 110, "Test Dialog", "MS Sans Serif", 8, 400, false,
    kTestControls, int(sizeof kTestControls / sizeof kTestControls[0])};

const DialogControl kChildControls[] = {
    {-1, "static", "Child", 7, 7, 60, 8, kChild | SS_LEFT},
    {IDOK, "button", "OK", 70, 7, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const DialogTemplate kChildDialog = {
    false, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 120, 40,
    "Child", "MS Sans Serif", 8, 0, false, kChildControls,
    int(sizeof kChildControls / sizeof kChildControls[0])};

}  // namespace

void RegisterTestResources() {
  // Static, so the pointer given to RegisterIconGroup stays valid after this function returns. The
  // two images differ in colour so that tests can tell them apart.
  static const std::vector<unsigned char> icon = BuildIco({{16, 255, 0, 0}, {32, 0, 0, 255}});
  static bool done = false;
  // The fixture calls this before each test, but only the first call registers anything.
  if (done) return;
  done = true;
  RegisterDialogTemplate(IDD_TEST, kTestDialog);
  RegisterDialogTemplate(IDD_CHILD, kChildDialog);
  RegisterIconGroup(IDR_TEST_ICON, icon.data(), icon.size());
}

// ---- base

BEGIN_MESSAGE_MAP(CBaseTestDlg, CDialog)
  ON_BN_CLICKED(IDC_BASEONLY, OnBaseOnly)  // reached through the derived map's chain
  ON_BN_CLICKED(IDC_CHECK, OnCheckBase)    // hidden by the derived entry
END_MESSAGE_MAP()

void CBaseTestDlg::OnBaseOnly() { m_log.push_back("base-only"); }

// CTestDlg's own entry for IDC_CHECK is found first, so a click there logs "check" and not
// "check-base".
void CBaseTestDlg::OnCheckBase() { m_log.push_back("check-base"); }

// ---- derived

BEGIN_MESSAGE_MAP(CTestDlg, CBaseTestDlg)
  ON_WM_SYSCOMMAND()                                    // system menu choices
  ON_WM_CLOSE()                                         // close requests
  ON_BN_CLICKED(IDC_GO, OnGo)                           // the default button
  ON_BN_CLICKED(IDC_CHECK, OnCheck)                     // the check box
  ON_NOTIFY(kTestNotifyCode, IDC_STATUS, OnNotifyStatus)  // a notification from a static
END_MESSAGE_MAP()

BOOL CTestDlg::OnInitDialog() {
  CBaseTestDlg::OnInitDialog();
  m_visibleDuringInit = IsWindowVisible() != FALSE;
  // Queued, so it runs when events are next processed after this function has returned. It uses
  // the dialog through this, so the object must still exist then.
  PostToQt([this] { m_visibleAtFirstEvent = IsWindowVisible() != FALSE; });
  m_log.push_back("init");
  return TRUE;
}

// Ties the members to the controls by id, so these ids must be present in kTestControls. The
// counter goes up on each call, whichever way the data is moving.
void CTestDlg::DoDataExchange(CDataExchange* pDX) {
  ++m_exchanges;
  DDX_Control(pDX, IDC_CHECK, m_ctlCheck);
  DDX_Control(pDX, IDC_NAME, m_ctlName);
  DDX_Control(pDX, IDC_STATUS, m_ctlStatus);
}

// The two entries bracket the test's function: whatever is logged between them happened while the
// handler was running, as in "go", "close", "hidden", "go-end". The function is tested first
// because calling an empty std::function throws.
void CTestDlg::OnGo() {
  m_log.push_back("go");
  if (m_onGo) m_onGo();
  m_log.push_back("go-end");
}

void CTestDlg::OnCheck() { m_log.push_back("check"); }

// The test's function runs before Default, which passes the message on to the normal handling that
// cancels the dialog. A flag set there is thus up before the dialog ends.
void CTestDlg::OnClose() {
  m_log.push_back("close");
  if (m_onClose) m_onClose();
  Default();
}

void CTestDlg::OnSysCommand(UINT id, LPARAM) {
  m_sysCommands.push_back(id);
  // The low four bits of a system command are reserved for the system, so they are masked off:
  // 0x0023 still matches 0x0020. SC_CLOSE doesn't match and goes on to Default, which leads to
  // OnClose.
  if ((id & 0xFFF0) == IDM_TEST_COMMAND) return;
  Default();
}

// The value stored through result is what the sender of the notification gets back, so a test can
// check that it makes the round trip.
void CTestDlg::OnNotifyStatus(NMHDR* header, LRESULT* result) {
  m_notifyCodes.push_back(header->code);
  *result = 42;
}

// Takes the same two visibility readings as CTestDlg, here for a template without WS_VISIBLE.
BOOL CChildDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_visibleDuringInit = IsWindowVisible() != FALSE;
  PostToQt([this] { m_visibleAtFirstEvent = IsWindowVisible() != FALSE; });
  return TRUE;
}
