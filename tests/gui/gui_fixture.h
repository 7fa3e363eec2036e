// The fixture of the window layer's tests: a scripted modal responder (answers boxes in
// order, runs a body inside a dialog's loop, chooses menu items) and input helpers that
// queue or send real Qt events.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/gui/dialog/dialog.h"
#include "platform/gui/window/modal_responder.h"

class QWidget;

constexpr INT_PTR kEndedByTest = -7;  // DoModal's result when the test body ended it

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs dlg modally; body runs inside its loop once it is showing. A dialog the body
  // leaves running is ended with kEndedByTest when its loop is next idle.
  INT_PTR RunModal(CDialog& dlg, std::function<void()> body);

  std::deque<int> m_boxAnswers;         // answers for the next message boxes, in order
  std::vector<ModalRequest> m_boxes;    // every box shown, in order
  std::function<void(const ModalRequest&)> m_onBox;  // looks at each box as it shows
  std::function<int(const ModalRequest&)> m_onMenu;  // chooses in a popup menu
  std::function<int(const ModalRequest&)> m_onOtherDialog;  // dialogs RunModal did not start

 private:
  int Respond(const ModalRequest& request);
  std::vector<std::pair<CDialog*, std::function<void()>>> m_bodies;  // by dialog
};

// Input, as real Qt events.
void PostClick(QWidget* widget, QPoint at = QPoint(-1, -1));  // queued press and release
void PostToQt(std::function<void()> call);     // queued behind what is already queued
void Key(int qtKey, int modifiers = 0);        // press and release at the focus, now
QWidget* Item(const CWnd& dialog, int id);     // a control's widget
void DrainPending();                           // "while PeekMessage: PumpMessage"
