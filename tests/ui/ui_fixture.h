// The fixture of the program's tests: fixture drives of temp directories, the main
// dialog run modally with a test body inside its loop, and a scripted user who types,
// clicks, presses keys and answers every modal box by its text.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/drives/drive_table.h"
#include "platform/gui/window/modal_responder.h"
#include "ui/tolvane_dlg.h"

class QWidget;

constexpr INT_PTR kEndedByTest = -7;  // DoModal's result when the body ended the dialog

// What the user saw when a message box opened.
struct SeenBox {
  std::string text;           // the box's text
  std::string caption;        // its caption
  UINT type = 0;              // MB_ buttons and icon bits
  std::string searchCaption;  // IDC_SEARCH's caption at that moment
  std::string status;         // IDC_STATUS's text at that moment
  bool dialogVisible = true;  // the main dialog was showing
  bool sweeping = false;      // m_bSearching was 1
};

// The confirmation question for the drive path `path`.
std::string Question(const std::string& path);

class CListCtrl;
// The tooltip `list` shows when the pointer rests on `row`: empty when it shows none,
// "(not shown)" when it takes the event but shows nothing.
std::string RowTip(CListCtrl& list, int row);

class MainDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Installs a drive table of the given drives for this test.
  void UseDrives(std::vector<Drive> drives);
  // Runs the dialog; body runs inside its loop once it shows. A dialog still running
  // after the body is ended with kEndedByTest. Returns DoModal's result.
  INT_PTR Run(const std::function<void()>& body);

  // the user
  void FocusName();                       // Tab until the name field has the focus
  void TypeName(const std::string& text); // focus the name field and type
  void Click(int id);                     // mouse click on a control, handled now
  void PostClick(int id);                 // mouse click that waits in the queue
  void PostKey(int qtKey, int modifiers = 0);  // key press that waits in the queue
  void PostCloseRequest();                // the window system's close, queued
  void Drain();                           // handle everything queued, as the loop does
  // The input guard's clock (boxes, repeated presses): it stands still unless moved.
  void AdvanceClock(std::chrono::milliseconds by) { m_now += by; }
  void PassInputGuard();                  // the clock moved past any guard running now

  // what the user sees
  std::string Text(int id) const;         // a control's text
  bool Enabled(int id) const;
  bool Visible(int id) const;
  QWidget* Widget(int id) const;          // a control's widget
  std::vector<std::string> BoxTexts() const;  // texts of every box so far, in order
  int CountBoxes(const std::string& text) const;
  std::vector<std::string> Rows() const;  // "path|action|flag" per row, top first

  std::unique_ptr<CTolvaneDlg> m_dlg;     // the dialog under test (made in SetUp)
  std::vector<SeenBox> m_boxes;           // every box, in order
  // The answer to a confirmation question for `path` (default: Yes).
  std::function<int(const std::string& path)> m_answerConfirm;
  std::function<void(const SeenBox&)> m_onBox;           // runs as each box shows
  std::function<int(const ModalRequest&)> m_onDialog;    // other dialogs (About)
  std::function<int(const ModalRequest&)> m_onMenu;      // popup menus

 private:
  int Respond(const ModalRequest& request);
  int AnswerBox(const ModalRequest& request);
  std::function<void()> m_body;            // the body of the running Run
  std::chrono::steady_clock::time_point m_now{std::chrono::hours(1)};  // the guard's clock
};
