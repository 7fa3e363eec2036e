// The one test of user input, shared by the input filter and the keep-alive: which events
// count as made by the user, and which are the window system's own traffic.
#include <gtest/gtest.h>

#include <QEvent>

#include "platform/gui/app/user_input.h"

namespace {

struct InputRow {
  const char* name;     // the row's label
  QEvent::Type type;    // the event
  bool input;           // made by the user
};

const InputRow kRows[] = {
    {"KeyPress", QEvent::KeyPress, true},
    {"KeyRelease", QEvent::KeyRelease, true},
    {"ShortcutOverride", QEvent::ShortcutOverride, true},  // the look-up before a key press
    {"MouseButtonPress", QEvent::MouseButtonPress, true},
    {"MouseButtonRelease", QEvent::MouseButtonRelease, true},
    {"MouseButtonDblClick", QEvent::MouseButtonDblClick, true},
    {"MouseMove", QEvent::MouseMove, true},
    {"Wheel", QEvent::Wheel, true},
    {"ContextMenu", QEvent::ContextMenu, true},
    {"TouchBegin", QEvent::TouchBegin, true},
    {"TouchUpdate", QEvent::TouchUpdate, true},
    {"TouchEnd", QEvent::TouchEnd, true},
    {"TouchCancel", QEvent::TouchCancel, true},
    {"TabletPress", QEvent::TabletPress, true},
    {"TabletMove", QEvent::TabletMove, true},
    {"TabletRelease", QEvent::TabletRelease, true},
    {"Paint", QEvent::Paint, false},
    {"UpdateRequest", QEvent::UpdateRequest, false},
    {"Close", QEvent::Close, false},  // a close request is the window system's, held apart
    {"Timer", QEvent::Timer, false},
    {"Expose", QEvent::Expose, false},
    {"FocusIn", QEvent::FocusIn, false},
    {"Enter", QEvent::Enter, false},
    {"HoverMove", QEvent::HoverMove, false},
};

class UserInput : public ::testing::TestWithParam<InputRow> {};

TEST_P(UserInput, TellsTheUsersEventsFromTheWindowSystems) {
  EXPECT_EQ(IsUserInput(GetParam().type), GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(Events, UserInput, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<InputRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
