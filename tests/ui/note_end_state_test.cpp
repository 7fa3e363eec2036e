// The note after a sweep comes over the window as the sweep left it: at the moment
// "Operation canceled by the User" or "Searching Finished" opens, what is on the screen
// (QScreen::grabWindow) of the counter and the first row equals what they show now
// (QWidget::grab), although the walk put its repaints off.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <string>

#include "platform/fs/base/file_services.h"
#include "platform/fs/change/testing.h"
#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/window/window_handle.h"
#include "res/resource_ids.h"
#include "temp_drive.h"
#include "tests/support/row_label.h"
#include "ui_fixture.h"

namespace {

constexpr int kMatches = 6;  // Plan.txt in m1 .. m6 of C:'s only top-level folder

// One way a sweep ends and the note it shows.
struct EndCase {
  const char* name;   // the row's name
  int stopAt;         // the delete during which "&Cancel" is clicked (0: none)
  bool close;         // a close request instead of the click
  const char* note;   // the note shown at the end
};

TOLVANE_ROW_PRINTS_ITS_LABEL(EndCase)

// What the screen shows of `widget` (the window's grab, cut to the widget), and what the
// widget shows now, rendered afresh.
struct TwoPictures {
  QImage onScreen;  // from QScreen::grabWindow
  QImage now;       // from QWidget::grab
};

TwoPictures PicturesOf(QWidget* widget, const QRect& part) {
  QWidget* window = widget->window();
  QRect inWindow(widget->mapTo(window, part.topLeft()), part.size());
  QPixmap screen = window->screen()->grabWindow(window->winId());
  return {screen.copy(inWindow).toImage().convertToFormat(QImage::Format_RGB32),
          widget->grab(part).toImage().convertToFormat(QImage::Format_RGB32)};
}

class NoteEndStateTest : public MainDialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NoteEndStateTest, CounterAndFirstRowOnScreenAreTheFinalOnes) {
  const EndCase& e = GetParam();
  TempDrive c;
  for (int i = 1; i <= kMatches; ++i) c.Make({"Many/m" + std::to_string(i) + "/Plan.txt"});
  UseDrives({{'C', DRIVE_FIXED, c.Root()}});
  int deletes = 0;
  ObserveChanges([&](FileChange, LPCSTR) {
    if (++deletes != e.stopAt) return;
    if (e.close) PostCloseRequest(); else PostClick(IDC_SEARCH);
  });
  struct Unobserve {
    ~Unobserve() { ObserveChanges(nullptr); }
  } unobserve;
  TwoPictures counter, firstRow;
  std::string counterText;
  int rows = -1;
  m_onBox = [&](const SeenBox& box) {
    if (box.text != e.note) return;
    counterText = Text(IDC_FOUND_COUNT);
    rows = m_dlg->m_ctlResults.GetItemCount();
    QWidget* count = Widget(IDC_FOUND_COUNT);
    counter = PicturesOf(count, count->rect());
    RECT r{};
    m_dlg->m_ctlResults.GetItemRect(0, &r, LVIR_BOUNDS);
    firstRow = PicturesOf(Widget(IDC_RESULTS), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  };
  Run([&] {
    m_dlg->GetKeepAlive().SetInterval(std::chrono::hours(1));  // no refresh during the walk
    Click(IDC_CONFIRM);
    TypeName("Plan.txt");
    Click(IDC_SEARCH);
  });
  int gone = e.stopAt ? e.stopAt : kMatches;
  ASSERT_EQ(CountBoxes(e.note), 1);
  EXPECT_EQ(counterText, std::to_string(gone));
  EXPECT_EQ(rows, gone);
  ASSERT_FALSE(counter.now.isNull());
  ASSERT_FALSE(firstRow.now.isNull());
  EXPECT_TRUE(counter.onScreen == counter.now) << "the counter on the screen is not the final one";
  EXPECT_TRUE(firstRow.onScreen == firstRow.now) << "the first row on the screen is not the final one";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NoteEndStateTest,
    ::testing::Values(EndCase{"Cancel", 3, false, "Operation canceled by the User"},
                      EndCase{"Close", 4, true, "Operation canceled by the User"},
                      EndCase{"Finished", 0, false, "Searching Finished"}),
    RowLabel());

}  // namespace
