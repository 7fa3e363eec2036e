// A small window that shows the controls part of the window layer at work on a real
// display: an owner-drawn list view whose rows come from the display callback, and the
// search clip looping in an animation control with a transparent background.
// Usage: gui_controls_demo [--quit-after MS] [--busy-after MS]
//   --busy-after: after MS, run 3 s without dispatching events, calling only the
//   animation's Tick(), as a long handler does; the clip must keep moving.
#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/animate_ctrl.h"
#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/dialog/dialog.h"
#include "platform/gui/dialog/dialog_template.h"
#include "platform/gui/draw/cdc.h"
#include "platform/gui/resources/raw_resource.h"
#include "platform/gui/window/data_exchange.h"

namespace {

constexpr UINT kDemoDialog = 9001;   // the demo's template
constexpr UINT kClip = 132;          // the search clip
constexpr int kList = 1008;          // the list's id
constexpr int kAnimate = 1009;       // the animation's id

const DialogControl kControls[] = {
    {kAnimate, "SysAnimate32", "Animate1", 7, 7, 26, 21, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ACS_TRANSPARENT},
    {-1, "static", "Owner-drawn rows, texts from the display callback", 45, 15, 200, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {kList, "SysListView32", "List1", 7, 40, 253, 55,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED},
    {IDOK, "button", "&Close", 210, 100, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};
const DialogTemplate kTemplate = {true, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0, 0, 0, 267, 120, "Tolvane controls", "MS Sans Serif", 8, 400, false,
                                  kControls, int(std::size(kControls))};
const DialogResource kDemoResource(kDemoDialog, kTemplate);

// The rows: a path, an outcome and whether it succeeded.
struct DemoRow {
  const char* path;    // sub-item 0
  const char* action;  // sub-item 1
  int ok;              // sub-item 2
};
const DemoRow kRows[] = {
    {"C:\\Work\\Plan.txt", " - deleted", 1},
    {"D:\\Backup\\2024\\Plan.txt", " - I/O error; not deleted", 0},
    {"C:\\Users\\ann\\Documents\\Plan.txt", " - deleted", 1},
    {"E:\\Old projects\\archive\\with a rather long folder name\\Plan.txt", " - deleted", 1},
    {"C:\\Temp\\Plan.txt", " - I/O error; not deleted", 0},
};

// Rows painted the way the results list paints them: plain cells, and for the focused
// row of a focused list a filled row with a focus rectangle and a raised edge.
class DemoList : public CListCtrl {
 public:
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    CDC* dc = CDC::FromHandle(d->hDC);
    RECT row{};
    GetItemRect(int(d->itemID), &row, LVIR_BOUNDS);
    const bool ok = std::atoi(GetItemText(int(d->itemID), 2)) != 0;
    const bool focused = (SendMessage(LVM_GETITEMSTATE, d->itemID, LVIS_FOCUSED) & LVIS_FOCUSED) &&
                         ::GetFocus() == GetSafeHwnd();
    RECT cell = row;
    if (focused) {
      dc->FillSolidRect(&row, ok ? RGB(101, 190, 255) : RGB(255, 0, 0));
      dc->SetTextColor(RGB(0, 0, 0));
      dc->DrawFocusRect(&row);
    }
    for (int column = 0; column < 2; ++column) {
      cell.right = cell.left + GetColumnWidth(column);
      RECT text = cell;
      if (focused) {
        text = {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
      } else {
        dc->FillSolidRect(&cell, ok ? RGB(0, 190, 255) : RGB(255, 101, 101));
        dc->SetTextColor(RGB(0, 0, 0));
      }
      const CString s = GetItemText(int(d->itemID), column);
      dc->DrawText(s, s.GetLength(), &text, DT_CENTER | DT_SINGLELINE);
      if (focused) dc->DrawEdge(&row, EDGE_RAISED, BF_RECT);
      cell.left = cell.right;
    }
  }
};

class DemoDlg : public CDialog {
 public:
  DemoDlg() : CDialog(kDemoDialog) {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kAnimate, m_ctlAnimate);
    DDX_Control(pDX, kList, m_ctlList);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_ctlList.InsertColumn(0, "Name", LVCFMT_LEFT, 290);
    m_ctlList.InsertColumn(1, "Action", LVCFMT_LEFT, 80);
    for (int i = int(std::size(kRows)) - 1; i >= 0; --i)
      m_ctlList.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 0, LPSTR_TEXTCALLBACK, 0, 0, 0, i);
    m_ctlList.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_ctlAnimate.Open(kClip);
    m_ctlAnimate.Play(0xFFFF, 0xFFFF, UINT(-1));
    GotoDlgCtrl(&m_ctlList);
    return FALSE;
  }
  void Busy() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      m_ctlAnimate.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void OnGetDispInfo(NMHDR* header, LRESULT* result) {
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
    *result = 0;
    if (!(item.mask & LVIF_TEXT) || item.cchTextMax <= 0) return;
    const DemoRow& row = kRows[item.lParam];
    std::string text = item.iSubItem == 0 ? row.path : item.iSubItem == 1 ? row.action
                       : item.iSubItem == 2 ? std::to_string(row.ok) : std::string();
    text.resize(std::min(text.size(), std::size_t(item.cchTextMax - 1)));
    std::copy(text.begin(), text.end(), item.pszText);
    item.pszText[text.size()] = '\0';
  }
  DECLARE_MESSAGE_MAP()

 public:
  // Starts the event-free stretch after `ms`.
  void BusyAfter(int ms) {
    QTimer::singleShot(ms, [this] { Busy(); });
  }

 private:
  CAnimateCtrl m_ctlAnimate;  // the search clip
  DemoList m_ctlList;         // the owner-drawn rows
};

BEGIN_MESSAGE_MAP(DemoDlg, CDialog)
  ON_NOTIFY(LVN_GETDISPINFO, kList, OnGetDispInfo)  // the rows' texts
END_MESSAGE_MAP()

class DemoApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    // the clip from the source tree, as the program carries it
    static std::vector<BYTE> clip;
    std::ifstream in(TOLVANE_SOURCE_DIR "/res/search.avi", std::ios::binary);
    clip.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    RegisterRawResource(kClip, "AVI", clip.data(), clip.size());

    DemoDlg dialog;
    m_pMainWnd = &dialog;
    const QStringList args = QCoreApplication::arguments();
    const int at = int(args.indexOf("--quit-after"));
    if (at >= 0 && at + 1 < args.size())
      QTimer::singleShot(args[at + 1].toInt(), [&dialog] { dialog.EndDialog(IDOK); });
    const int busy = int(args.indexOf("--busy-after"));
    if (busy >= 0 && busy + 1 < args.size()) dialog.BusyAfter(args[busy + 1].toInt());
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
  }
};

DemoApp theApp;

}  // namespace
