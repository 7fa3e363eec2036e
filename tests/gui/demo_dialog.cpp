// A small program that shows one dialog with each control kind of the window layer on a
// real display, for a look or a screenshot:
//   Xvfb :99 &  DISPLAY=:99 ./gui_demo &  xwd -root -display :99 | convert xwd:- png:out.png
// It uses the library's own entry point and application object, as the product does.
#include <vector>

#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/button.h"
#include "platform/gui/dialog/dialog.h"
#include "platform/gui/dialog/dialog_template.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/window/data_exchange.h"
#include "platform/gui/window/menu.h"
#include "resources/ico_builder.h"

namespace {

constexpr UINT IDD_DEMO = 200;      // the demo dialog
constexpr UINT IDR_DEMO_ICON = 201; // its icon
constexpr int IDC_NAME = 1000;      // the name field
constexpr int IDC_GO = 1001;        // the default button
constexpr int IDC_OPTION = 1002;    // a check box
constexpr int IDC_STATUS = 1004;    // the status line
constexpr int IDC_COUNT = 1005;     // read-only count
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const DialogControl kControls[] = {
    {IDOK, "button", "&Close", 210, 145, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {-1, "static", "Name of the file:", 41, 15, 56, 8, kChild | SS_LEFT | WS_GROUP},
    {IDC_NAME, "edit", "Plan.txt", 101, 15, 86, 15, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {-1, "button", "Searching", 7, 45, 253, 30, kChild | BS_GROUPBOX},
    {IDC_GO, "button", "&Find and Delete", 195, 15, 65, 15, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_STATUS, "static", "C:\\Work\\Plan.txt", 21, 52, 229, 18, kChild | SS_LEFT | WS_GROUP},
    {IDC_COUNT, "edit", "3", 60, 144, 41, 13, kChild | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP},
    {IDC_OPTION, "button", "Confirm before deleting", 89, 36, 96, 10,
     kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {-1, "static", "Found files :", 10, 144, 45, 11, kChild | SS_CENTER | WS_GROUP},
    {-1, "static", nullptr, 7, 7, 20, 20, kChild | SS_ICON, 0, WORD(IDR_DEMO_ICON)},
    {-1, "static", "Tom & Jerry (no prefix)", 7, 90, 120, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {-1, "button", "Disabled", 140, 88, 60, 14, kChild | BS_PUSHBUTTON | WS_DISABLED},
};

const DialogTemplate kDemo = {
    true, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW, 0, 0, 267, 164, "Window layer demo", "MS Sans Serif", 8, 400, false,
    kControls, int(sizeof kControls / sizeof kControls[0])};

class CDemoDlg : public CDialog {
 public:
  CDemoDlg() : CDialog(IDD_DEMO) {}
  CButton m_ctlOption;  // the check box

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_OPTION, m_ctlOption); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    HICON icon = LoadIcon(IDR_DEMO_ICON);
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    m_ctlOption.SetCheck(BST_CHECKED);
    if (CMenu* menu = GetSystemMenu(FALSE)) {
      menu->AppendMenu(MF_SEPARATOR);
      menu->AppendMenu(MF_STRING, 0x0010, "&About the demo...");
    }
    return TRUE;
  }
  void OnGo() { MessageBox("Deleting C:\\Work\\Plan.txt\n Are you sure?", "Confirm", MB_YESNO | MB_ICONQUESTION); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
  ON_BN_CLICKED(IDC_GO, OnGo)  // shows the confirmation box
END_MESSAGE_MAP()

class CDemoApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    static const std::vector<unsigned char> icon = BuildIco({{16, 200, 30, 30}, {32, 30, 60, 200}});
    RegisterIconGroup(IDR_DEMO_ICON, icon.data(), icon.size());
    RegisterDialogTemplate(IDD_DEMO, kDemo);
    CDemoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
  }
};

CDemoApp theApp;

}  // namespace
