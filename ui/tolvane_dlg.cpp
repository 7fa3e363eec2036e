// CTolvaneDlg: the main dialog, which runs the sweep in its search handler and hosts the
// engine.
#include "ui/tolvane_dlg.h"

#include <utility>

#include "platform/fs/base/user_waits.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/gui/app/message_pump.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/controls/list_view_types.h"
#include "platform/gui/dialog/message_box.h"
#include "platform/gui/draw/paint_dc.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/text/cstring.h"
#include "platform/gui/text/mnemonic_text.h"
#include "platform/gui/window/data_exchange.h"
#include "platform/gui/window/menu.h"
#include "platform/utf8/shown_text.h"
#include "res/resource_ids.h"
#include "ui/about_dlg.h"
#include "ui/linux_path_translator.h"
#include "ui/minimized_icon.h"
#include "ui/stop_request.h"

namespace {

constexpr const char kCancelCaption[] = "&Cancel";           // IDC_SEARCH while sweeping
constexpr const char kSearchCaption[] = "&Find and Delete";  // IDC_SEARCH when idle
constexpr const char kCanceledNote[] = "Operation canceled by the User";
constexpr const char kEmptyNameNote[] = "Type name of the file!";
constexpr const char kFinishedNote[] = "Searching Finished";

// The controls a sweep disables, in the order they are disabled and enabled again.
constexpr int kInputsDuringSweep[] = {IDC_CONFIRM, IDC_FILE_NAME, IDC_WIPE, IDOK};

}  // namespace

BEGIN_MESSAGE_MAP(CTolvaneDlg, CDialog)
  ON_WM_SYSCOMMAND()                                          // About entry, Move, Close
  ON_WM_PAINT()                                               // the minimised icon
  ON_WM_QUERYDRAGICON()                                       // the icon while dragged
  ON_BN_CLICKED(IDC_SEARCH, OnSearch)                         // start or cancel
  ON_BN_CLICKED(IDC_WIPE, OnWipe)                             // wipe option
  ON_BN_CLICKED(IDC_CONFIRM, OnConfirm)                       // confirm option
  ON_WM_CLOSE()                                               // close request
  ON_NOTIFY(LVN_GETDISPINFO, IDC_RESULTS, OnGetDispInfoResults)  // the rows' texts
  ON_NOTIFY(LVN_GETINFOTIP, IDC_RESULTS, OnGetInfoTipResults)    // why a row failed
END_MESSAGE_MAP()

CTolvaneDlg::CTolvaneDlg(CWnd* pParent)
    : CDialog(IDD_TOLVANE_DIALOG, pParent), m_hIcon(LoadIcon(IDR_MAINFRAME)), m_rows(m_ctlResults) {
  m_keepAlive.SetRecognizer(
      [this](QObject* watched, QEvent* event) { return RecognizeStop(watched, event); });
}

CTolvaneDlg::~CTolvaneDlg() {
  if (IsWindow(m_hWnd)) DestroyWindow();  // the list's last paint before the records go
}

void CTolvaneDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ANIMATE, m_ctlAnimate);  // the animation
  DDX_Control(pDX, IDC_RESULTS, m_ctlResults);  // the results list
  DDX_Control(pDX, IDC_CONFIRM, m_ctlConfirm);  // "Confirm before deleting"
  DDX_Control(pDX, IDC_WIPE, m_ctlWipe);        // "Wipe this file"
}

BOOL CTolvaneDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AddAboutEntry();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  m_ctlAnimate.Open(IDR_SEARCH_AVI);
  InsertResultColumns();
  m_bWipe = 0;
  m_bConfirm = 1;
  m_ctlConfirm.SetCheck(BST_CHECKED);
  m_bProceed = 0;
  m_bSearching = 0;
  m_nFound = 0;
  CWnd* search = GetDlgItem(IDC_SEARCH);
  m_typedText.Watch(GetWidget(), GetDlgItem(IDC_FILE_NAME)->GetWidget());
  m_restart.WatchSpaceOn(search->GetWidget(), [this] { return !m_bSweepRunning; });
  m_closeOverBox.Watch(GetWidget());
  return TRUE;
}

void CTolvaneDlg::AddAboutEntry() {
  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (!pSysMenu) return;
  CString strAboutMenu;
  strAboutMenu.LoadString(IDS_ABOUTBOX);
  if (strAboutMenu.IsEmpty()) return;
  pSysMenu->AppendMenu(MF_SEPARATOR);
  pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
}

void CTolvaneDlg::OnSysCommand(UINT nID, LPARAM) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    const UserWait wait;  // a wait on the user: the file layer's copies read before it are checked
    dlgAbout.DoModal();
    return;
  }
  Default();
}

void CTolvaneDlg::OnPaint() {
  if (!IsIconic()) {
    Default();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  int cxIcon = GetSystemMetrics(SM_CXICON);
  int cyIcon = GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(&rect);
  int x = CentredIconOffset(rect.right - rect.left, cxIcon);
  int y = CentredIconOffset(rect.bottom - rect.top, cyIcon);
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CTolvaneDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CTolvaneDlg::OnSearch() {
  if (!m_bSweepRunning && m_restart.RefusesKeyStart()) return;  // the key that ended the last
  // cancel press
  m_bSearching = 1;
  CString caption;
  GetDlgItemText(IDC_SEARCH, caption);
  m_bCancel = caption == kCancelCaption ? 1 : 0;
  if (m_bCancel) {
    m_bSearching = 0;
    ShowCanceledNote();
    return;
  }
  // fresh start
  ClearResultRows();
  m_nFound = 0;
  ShowFoundCount(m_nFound);
  CString name;
  GetDlgItemText(IDC_FILE_NAME, name);
  m_strFileName = name.Bytes();
  if (m_strFileName.empty()) {
    m_bSearching = 0;
    MessageBox(kEmptyNameNote, nullptr, MB_ICONINFORMATION);
    m_restart.MarkEnd();
    return;
  }
  // sweep
  m_bCanceledNoteShown = false;
  for (int id : kInputsDuringSweep) GetDlgItem(id)->EnableWindow(FALSE);
  SetDlgItemText(IDC_SEARCH, kCancelCaption);
  m_ctlAnimate.Play(0xFFFF, 0xFFFF, UINT(-1));
  m_bSweepRunning = true;
  SweepDrives(*this, *this);
  if (!m_bCancel) LookForStop();  // a stop request made during the last walk
  CatchUp();
  m_bSweepRunning = false;
  // restore
  m_bSearching = 0;
  SetDlgItemText(IDC_SEARCH, kSearchCaption);
  for (int id : kInputsDuringSweep) GetDlgItem(id)->EnableWindow(TRUE);
  m_ctlAnimate.Stop();
  m_ctlAnimate.Play(0, 0, 0);
  if (!m_bCancel) ShowNote(kFinishedNote);
  m_restart.MarkEnd();
}

void CTolvaneDlg::OnWipe() { m_bWipe = m_ctlWipe.GetCheck() == int(BST_CHECKED) ? 1 : 0; }

void CTolvaneDlg::OnConfirm() { m_bConfirm = m_ctlConfirm.GetCheck() == int(BST_CHECKED) ? 1 : 0; }

void CTolvaneDlg::OnClose() {
  m_bCancel = 1;
  if (m_bSearching) ShowCanceledNote();
  Default();
}

void CTolvaneDlg::OnCancel() {
  if (m_bSearching && !m_bCancel) {
    m_bCancel = 1;
    ShowCanceledNote();
  }
  CDialog::OnCancel();
}

BOOL CTolvaneDlg::PreTranslateMessage(MSG* msg) {
  RestartGuard::KeyScope key(m_restart);  // Enter and Alt+F press the button from here
  return CDialog::PreTranslateMessage(msg);
}

QWidget* CTolvaneDlg::FocusNameField() {
  CWnd* field = GetDlgItem(IDC_FILE_NAME);
  if (!field || !field->IsWindowEnabled()) return nullptr;
  GotoDlgCtrl(field);
  return field->GetWidget();
}

void CTolvaneDlg::ShowNote(const char* text) {
  FlushStatusText();
  UpdateWindow();  // repaints put off during the walk: the note comes over the end state
  const UserWait wait;
  MessageBox(text);
  m_restart.MarkEnd();
}

void CTolvaneDlg::ShowCanceledNote() {
  if (m_bCanceledNoteShown) return;  // once per sweep, whatever stop requests come
  m_bCanceledNoteShown = true;
  ShowNote(kCanceledNote);
}

void CTolvaneDlg::PumpMessages() {
  CWinApp* pApp = AfxGetApp();
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) pApp->PumpMessage();
}

// ---- the engine's host operations

void CTolvaneDlg::SetStatusText(const char* text) {
  m_strStatus.assign(text);
  m_bStatusShown = false;
  if (m_keepAlive.Due()) KeepWindowAlive();
}

void CTolvaneDlg::ShowFoundCount(std::int32_t count) { SetDlgItemInt(IDC_FOUND_COUNT, UINT(count), TRUE); }

bool CTolvaneDlg::AskConfirmation(const std::string& text, const char* caption) {
  CatchUp();
  return MessageBox(text.c_str(), caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CTolvaneDlg::PumpEvents() {
  CatchUp();
  PumpMessages();
}

bool CTolvaneDlg::AddResultRow(std::string path, std::string action, BYTE ok, std::string reason) {
  // the active table is the one this sweep read when it started, so every row of the
  // sweep gets its Linux path from the table its drive path was made with
  m_ctlResults.SetLinuxPathTranslator(MakeLinuxPathTranslator(ActiveDrives()));
  return m_rows.AddResultRow(CString(std::move(path)), CString(std::move(action)), ok,
                             CString(std::move(reason)));
}

void CTolvaneDlg::CheckStopRequest() {
  m_keepAlive.LookForRequests();
  ActOnStops();
}

void CTolvaneDlg::FlushStatusText() {
  if (m_bStatusShown) return;
  // as shown (shown_text.h), and an '&' as itself: the status static marks mnemonics
  SetDlgItemText(IDC_STATUS, AmpersandsDoubled(CString(ShownText(m_strStatus))));
  m_bStatusShown = true;
}

void CTolvaneDlg::KeepWindowAlive() {
  FlushStatusText();
  if (CWnd* status = GetDlgItem(IDC_STATUS)) status->UpdateWindow();
  m_ctlAnimate.Tick();
  LookForStop();
}

void CTolvaneDlg::CatchUp() {
  FlushStatusText();
  m_keepAlive.ReleaseHeld();
}

// ---- stop requests

void CTolvaneDlg::LookForStop() {
  m_keepAlive.LetTrafficThrough();
  ActOnStops();
}

// Every request of the batch, in order: a close or Escape after a Cancel press still ends
// the dialog (the note is shown once, by the first).
void CTolvaneDlg::ActOnStops() {
  while (int request = m_keepAlive.TakeRequest()) ActOnStop(request);
}

void CTolvaneDlg::ActOnStop(int request) {
  CWnd* search = GetDlgItem(IDC_SEARCH);
  HWND button = search ? search->m_hWnd : nullptr;
  switch (StopRequest(request)) {
    case StopRequest::kCancelPress:  // as the button's click
      SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), reinterpret_cast<LPARAM>(button));
      break;
    case StopRequest::kClose:        // as the window system's close
      SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case StopRequest::kEscape:       // as the dialog keyboard's Escape
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      break;
    case StopRequest::kNone:
      break;
  }
}

int CTolvaneDlg::RecognizeStop(QObject* watched, QEvent* event) {
  CWnd* search = GetDlgItem(IDC_SEARCH);
  if (!search) return int(StopRequest::kNone);
  CString caption;
  search->GetWindowText(caption);
  StopTargets targets{GetWidget(), search->GetWidget(), MnemonicOf(caption)};
  return int(StopRequestOf(targets, watched, event));
}

// ---- the results list

void CTolvaneDlg::InsertResultColumns() { m_rows.InsertResultColumns(); }

void CTolvaneDlg::ClearResultRows() { m_rows.ClearResultRows(); }

void CTolvaneDlg::OnGetDispInfoResults(NMHDR* pNMHDR, LRESULT* pResult) {
  m_rows.OnGetDispInfoResults(pNMHDR, pResult);
}

void CTolvaneDlg::OnGetInfoTipResults(NMHDR* pNMHDR, LRESULT* pResult) {
  m_rows.OnGetInfoTipResults(pNMHDR, pResult);
}
