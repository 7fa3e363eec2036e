// CTolvaneDlg: the main dialog. It holds the sweep state and the results list, runs a
// sweep inside the search button's handler and serves the engine as its host.
//
//   press "&Find and Delete" -> OnSearch -> SweepDrives(*this, *this)
//                                              | SetStatusText, ShowFoundCount,
//                                              | AskConfirmation, PumpEvents, AddResultRow
//                                              v
//                                           this dialog (SweepHost)
//
// Rules of use:
//   - Run it with DoModal (the application does). The sweep state's fields are members
//     of the dialog itself, through its SweepState base, so the engine works on them in
//     place.
//   - While a directory tree is walked the engine pumps no events. SetStatusText only
//     keeps the latest text, and about 30 times a second refreshes the status line and
//     the animation and lets the window system's traffic through (keep_alive.h); input
//     and close requests wait for the next PumpEvents, question or the sweep's end,
//     where the latest text is always shown first.
//   - Stop requests never wait (stop_request.h): a press of "&Cancel", a close request
//     and Escape are told apart from the held input at each refresh, right before each
//     hand-over of a match (CheckStopRequest) and once more when the sweep returns, and
//     their handlers run there: OnSearch's cancel path, OnClose, or the cancel command.
//   - The cancel command during a sweep (Escape) stops it like a close request: the cancel
//     flag, the note once, and the dialog ends when the sweep has unwound.
//   - Every stop request of a sweep acts, in the order made: a close or Escape that comes
//     with or after a Cancel press still ends the dialog; the cancel note shows once.
//   - The notes ("Operation canceled by the User", "Searching Finished") come over the
//     window as the sweep left it: the status line and every repaint put off are done first.
//   - Keys: text typed on a control that takes none goes to the name field (typed_text.h);
//     a key right after a sweep ended or a note closed starts no sweep (restart_guard.h).
//   - A close request while a box is open over a running sweep closes the box and stops
//     the sweep (close_over_box.h).
#pragma once

#include <cstdint>
#include <string>

#include "engine/sweep.h"
#include "platform/gui/app/keep_alive.h"
#include "platform/gui/controls/animate_ctrl.h"
#include "platform/gui/controls/button.h"
#include "platform/gui/dialog/dialog.h"
#include "results/result_list_ctrl.h"
#include "results/result_rows.h"
#include "ui/close_over_box.h"
#include "ui/restart_guard.h"
#include "ui/typed_text.h"

class QEvent;
class QObject;
class QWidget;

class CTolvaneDlg : public CDialog, public SweepState, public SweepHost {
 public:
  explicit CTolvaneDlg(CWnd* pParent = nullptr);
  ~CTolvaneDlg() override;

  // the engine's host operations
  void SetStatusText(const char* text) override;            // latest text, shown soon
  void ShowFoundCount(std::int32_t count) override;         // the counter, signed decimal
  bool AskConfirmation(const std::string& text, const char* caption) override;  // Yes/No
  void PumpEvents() override;                               // PumpMessages
  bool AddResultRow(std::string path, std::string action, BYTE ok,
                    std::string reason) override;             // top row
  void CheckStopRequest() override;                         // a waiting stop acts now

  // the results list's operations (result_rows.h) on m_ctlResults
  void InsertResultColumns();
  void ClearResultRows();
  void OnGetDispInfoResults(NMHDR* pNMHDR, LRESULT* pResult);
  void OnGetInfoTipResults(NMHDR* pNMHDR, LRESULT* pResult);   // a failed row's reason

  KeepAlive& GetKeepAlive() { return m_keepAlive; }  // its interval, for tests

  CAnimateCtrl    m_ctlAnimate;   // IDC_ANIMATE: loops while sweeping
  CResultListCtrl m_ctlResults;   // IDC_RESULTS: one row per attempted delete
  CButton         m_ctlConfirm;   // IDC_CONFIRM: ask before deleting
  CButton         m_ctlWipe;      // IDC_WIPE: never shown
  HICON           m_hIcon;        // the application icon (shared, never released)

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnSysCommand(UINT nID, LPARAM lParam);  // the About entry, else the default
  void OnPaint();                              // the icon of the minimised window
  HCURSOR OnQueryDragIcon();                   // m_hIcon
  void OnSearch();                             // start a sweep, or cancel the running one
  void OnWipe();                               // m_bWipe from IDC_WIPE
  void OnConfirm();                            // m_bConfirm from IDC_CONFIRM
  void OnClose();                              // cancel, note while sweeping, default
  void OnCancel() override;                    // while sweeping: stop and note first
  BOOL PreTranslateMessage(MSG* msg) override; // the dialog keyboard, as a key start
  void PumpMessages();                         // every pending message, never waits
  DECLARE_MESSAGE_MAP()

 private:
  void AddAboutEntry();      // separator and string 101 at the end of the system menu
  void FlushStatusText();    // shows the latest status text if not shown yet
  void KeepWindowAlive();    // status, animation, window-system traffic; input held
  void CatchUp();            // latest text shown, held input queued again
  void LookForStop();        // pending events run; the stop requests among them act
  void ActOnStops();         // every recognized StopRequest waiting, oldest first
  void ActOnStop(int request);  // the handler of a recognized StopRequest
  void ShowNote(const char* text);  // the window's end state painted, then the note
  void ShowCanceledNote();   // "Operation canceled by the User", once per sweep
  int RecognizeStop(QObject* watched, QEvent* event);  // the keep-alive's recognizer
  QWidget* FocusNameField();  // the name field focused, text selected; null while disabled

  ResultRows  m_rows;              // the records behind m_ctlResults's rows
  KeepAlive   m_keepAlive;         // refreshes during walks, holds input back
  std::string m_strStatus;         // the latest status text
  bool        m_bStatusShown = true;  // m_strStatus is what the status line shows
  bool        m_bCanceledNoteShown = false;  // the cancel note was shown in this sweep
  bool        m_bSweepRunning = false;  // inside SweepDrives (a Cancel press included)
  TypedTextRedirect m_typedText{[this] { return FocusNameField(); }};
  RestartGuard m_restart;          // no sweep from a key repeated after an end or a note
  CloseOverBox m_closeOverBox{[this] { return m_bSweepRunning; }};
};
