// CDialog: a dialog built from a template, run modally with its own nested loop.
//
// Rules of use:
//   - Construct with a template id (looked up in dialog_template.h's registry when
//     DoModal runs) and an optional parent. No parent: the owner is the application's
//     main window if it has one that is not this dialog.
//   - DoModal builds the window and its controls, centres it when the template lies at
//     0, 0 (over its owner, or on the screen when it has none) unless DS_ABSALIGN, sends
//     WM_INITDIALOG (OnInitDialog: first data exchange; returning TRUE puts the focus on
//     the first tab stop), shows it (a template without WS_VISIBLE when its loop first
//     finds nothing pending), disables the owner and runs the loop until EndDialog. Then
//     it enables the owner, destroys the window and returns the EndDialog value
//     (-1 when the template is missing).
//   - EndDialog hides the window at once; the loop ends after the handler in progress
//     (and everything it runs, nested loops included) has returned.
//   - Loops nest: a handler may run a message box, another dialog or the pump.
//   - Keyboard (IsDialogMessage, from PreTranslateMessage): Tab / Shift+Tab over the
//     visible, enabled WS_TABSTOP controls in template order; Enter presses the focused
//     push button, else the default button (DM_GETDEFID), and the default-button frame
//     shows which (default_button.h); Escape sends WM_COMMAND
//     IDCANCEL; Alt+letter presses the control whose text has that '&' mnemonic, or
//     focuses the control after a static with it (a letter without Alt is never a
//     mnemonic, whatever has the focus: it is typed, or it does nothing); the arrow keys move the focus from a button to the previous or next
//     control of its group (WS_GROUP starts a group); F1 without modifiers sends ID_HELP
//     to the main window; Alt+F4 is the system menu's Close (WM_SYSCOMMAND SC_CLOSE),
//     for desktops whose window manager leaves the keys to the window; Alt+Space and a right click on the background open the system
//     menu; the menu key and Shift+F10 send WM_CONTEXTMENU (lParam -1) to the focused
//     control, whose own menu opens if it has one (ON_WM_CONTEXTMENU), else the request
//     passes up to the dialog, which opens the system menu.
//   - OnOK runs UpdateData(TRUE) and ends with IDOK; OnCancel ends with IDCANCEL. The
//     map binds IDOK and IDCANCEL commands to them.
//
// The room platform/gui/dialog/ (this is its main header). Dialogs: dialogs from
// templates, their keyboard handling and units, and message boxes. It links app and
// controls; platform/gui/README.md draws the rooms and their arrows.

#pragma once

#include "platform/gui/window/wnd.h"

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();     // runs the dialog; returns the EndDialog value
  void EndDialog(int result);    // hide now, end the loop after the current handler

  virtual BOOL OnInitDialog();   // first data exchange; TRUE: focus the first tab stop
  virtual void OnOK();           // UpdateData(TRUE), then EndDialog(IDOK)
  virtual void OnCancel();       // EndDialog(IDCANCEL)

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL IsDialogMessage(MSG* msg);     // the keyboard handling above; TRUE when taken
  void NextDlgCtrl();                 // focus the next tab stop
  void PrevDlgCtrl();                 // focus the previous tab stop
  void GotoDlgCtrl(CWnd* control);    // focus control, shown (edits get their text selected)
  BOOL OnCmdMsg(UINT id, UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool IsModalLoopRunning() const { return m_bContinueModal; }

  UINT m_nIDHelp;        // the template id (help topic base + this)
  CWnd* m_pParentWnd;    // the parent given at construction, or null

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  bool CreateFromTemplate(HWND owner);  // builds window and controls; false when none
  void RunModalLoop();                  // until EndDialog
  INT_PTR m_nModalResult = -1;          // EndDialog's value
  bool m_bContinueModal = false;        // the loop is running and not ended
};
