// The list view: rows and their order, state and selection by keys and mouse, texts
// through the parent's display callback, column widths the user drags, and the draw
// requests the owner-drawn rows get.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <string>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/controls/list_view_widget.h"
#include "platform/gui/draw/cdc.h"
#include "tests/gui_controls/control_host.h"
#include "tests/support/row_label.h"

namespace {

constexpr int kListId = 1008;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                             LVS_SINGLESEL | LVS_OWNERDRAWFIXED;  // 0x50810405
constexpr COLORREF kCell0 = RGB(0, 190, 255);    // what the test rows paint in column 0
constexpr COLORREF kCell1 = RGB(255, 101, 101);  // and in column 1

// One draw request as DrawItem saw it.
struct Draw {
  UINT item;            // itemID
  UINT action;          // itemAction
  UINT state;           // itemState
  RECT rect;            // rcItem
  ULONG_PTR data;       // itemData
  UINT type;            // CtlType
  UINT id;              // CtlID
  HWND hwnd;            // hwndItem
  bool hasDc;           // hDC usable through CDC
  int width0;           // column 0's width read during the draw
};

// A list object that paints column 0 and column 1 of each row in two colours, with the
// widths it reads at each draw, and records every request.
class RecordingList : public CListCtrl {
 public:
  std::vector<Draw> m_draws;

  void DrawItem(LPDRAWITEMSTRUCT d) override {
    LVCOLUMN column{};
    column.mask = LVCF_WIDTH;
    GetColumn(0, &column);
    const int w0 = column.cx;
    GetColumn(1, &column);
    const int w1 = column.cx;
    CDC* dc = CDC::FromHandle(d->hDC);
    const RECT& r = d->rcItem;
    dc->FillSolidRect(r.left, r.top, w0, r.bottom - r.top, kCell0);
    dc->FillSolidRect(r.left + w0, r.top, w1, r.bottom - r.top, kCell1);
    m_draws.push_back({d->itemID, d->itemAction, d->itemState, r, d->itemData, d->CtlType, d->CtlID,
                     d->hwndItem, dc != nullptr && dc->GetSafeHdc() == d->hDC, w0});
  }
};

// Texts the host answers with: "<param>/<sub-item>", cut to the buffer.
void AnswerWithParam(NMLVDISPINFO& info) {
  if (!(info.item.mask & LVIF_TEXT)) return;
  const std::string text = std::to_string(info.item.lParam) + "/" + std::to_string(info.item.iSubItem);
  const std::size_t n = std::min(text.size(), std::size_t(info.item.cchTextMax - 1));
  std::memcpy(info.item.pszText, text.data(), n);
  info.item.pszText[n] = '\0';
}

class ListTest : public testing::Test {
 protected:
  ListTest() : m_host(420, 260) {
    m_list.SubclassWindow(m_host.MakeControl("SysListView32", kListId, kListStyle, {10, 10, 410, 170}));
    m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 290);
    m_list.InsertColumn(1, "Action", LVCFMT_LEFT, 80);
    m_other = new QLineEdit(m_host.Widget());  // somewhere else for the focus to go
    m_other->setGeometry(10, 200, 100, 24);
    m_other->show();
    m_host.m_answer = AnswerWithParam;
  }

  // Inserts rows with item parameters first..last, each at index 0 as the results do.
  void AddRows(int first, int last) {
    for (int p = first; p <= last; ++p)
      ASSERT_EQ(m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 0, LPSTR_TEXTCALLBACK, 0, 0, 0, p), 0);
    Settle();
  }
  std::vector<LPARAM> Params() {
    std::vector<LPARAM> out;
    for (int i = 0; i < m_list.GetItemCount(); ++i) out.push_back(LPARAM(m_list.GetItemData(i)));
    return out;
  }
  ListViewWidget* View() { return dynamic_cast<ListViewWidget*>(WidgetOf(m_list.GetSafeHwnd())); }
  void FocusList() {
    View()->setFocus(Qt::OtherFocusReason);
    Settle();
    ASSERT_TRUE(View()->hasFocus());
  }
  void FocusElsewhere() {
    m_other->setFocus(Qt::OtherFocusReason);
    Settle();
    ASSERT_FALSE(View()->hasFocus());
  }
  int Focused() { return m_list.GetNextItem(-1, LVNI_FOCUSED); }
  int Selected() { return m_list.GetNextItem(-1, LVNI_SELECTED); }
  // The draws since the last call, as (row, action) pairs in the order made.
  std::vector<std::pair<UINT, UINT>> TakeDraws() {
    Settle();
    std::vector<std::pair<UINT, UINT>> out;
    for (const Draw& d : m_list.m_draws) out.emplace_back(d.item, d.action);
    m_list.m_draws.clear();
    return out;
  }
  // A point inside row `row`, in the list widget's pixels.
  QPoint InRow(int row, int x = 20) {
    RECT r{};
    EXPECT_TRUE(m_list.GetItemRect(row, &r, LVIR_BOUNDS));
    return QPoint(1 + x, 1 + (r.top + r.bottom) / 2);  // 1: the border
  }

  ControlHost m_host;
  RecordingList m_list;
  QLineEdit* m_other = nullptr;
};

using Pairs = std::vector<std::pair<UINT, UINT>>;

// rows and order

TEST_F(ListTest, RowsInsertedAtTopShowNewestFirstAndLaterRowsMoveDown) {
  AddRows(1, 3);
  EXPECT_EQ(Params(), (std::vector<LPARAM>{3, 2, 1}));

  struct Step {
    int index;                  // where to insert
    LPARAM param;               // the new row's parameter
    int result;                 // what the insert returns
    std::vector<LPARAM> after;  // rows from the top
  };
  const Step steps[] = {
      {1, 4, 1, {3, 4, 2, 1}},
      {4, 5, 4, {3, 4, 2, 1, 5}},    // at the end
      {99, 6, 5, {3, 4, 2, 1, 5, 6}},  // past the end: appended
      {-1, 7, -1, {3, 4, 2, 1, 5, 6}},  // refused
  };
  for (const Step& s : steps) {
    EXPECT_EQ(m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, s.index, LPSTR_TEXTCALLBACK, 0, 0, 0, s.param), s.result);
    EXPECT_EQ(Params(), s.after) << "insert at " << s.index;
  }
  LVITEM sub{};
  sub.mask = LVIF_TEXT;
  sub.iSubItem = 1;
  sub.pszText = LPSTR_TEXTCALLBACK;
  EXPECT_EQ(m_list.InsertItem(&sub), -1);  // only whole rows are inserted

  EXPECT_TRUE(m_list.SendMessage(LVM_DELETEALLITEMS));  // as the result rows clear
  EXPECT_EQ(m_list.GetItemCount(), 0);
  AddRows(9, 9);
  EXPECT_EQ(Params(), (std::vector<LPARAM>{9}));
}

TEST_F(ListTest, StateMovesWithItsRowWhenRowsAreInsertedAbove) {
  AddRows(1, 3);
  ASSERT_TRUE(m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  AddRows(4, 4);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Focused(), 2);
  EXPECT_EQ(m_list.GetItemData(2), 2u);
}

TEST_F(ListTest, ItemStateIsReadUnderItsMaskAndSelectionIsSingle) {
  AddRows(1, 4);
  ASSERT_TRUE(m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED, 0xFFFF));
  auto state = [&](int row, UINT mask) {
    LVITEM item{};
    item.mask = LVIF_STATE;
    item.iItem = row;
    item.stateMask = mask;
    item.state = 0xDEAD;
    EXPECT_TRUE(m_list.GetItem(&item));
    return item.state;
  };
  EXPECT_EQ(state(1, 0xFFFF), LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED);
  EXPECT_EQ(state(1, LVIS_SELECTED), LVIS_SELECTED);
  EXPECT_EQ(state(1, 0), 0u);
  EXPECT_EQ(state(0, 0xFFFF), 0u);

  // selecting and focusing another row takes both from the first
  ASSERT_TRUE(m_list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(state(1, 0xFFFF), LVIS_DROPHILITED);
  EXPECT_EQ(state(3, 0xFFFF), LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(m_list.GetSelectedCount(), 1);

  LVITEM missing{};
  missing.mask = LVIF_STATE;
  missing.iItem = 4;
  EXPECT_FALSE(m_list.GetItem(&missing));
}

// keyboard and mouse

struct KeyCase {
  const char* name;   // what the row checks
  int start;          // focused and selected row before, -1 for none, -2 the page's last
  int key;            // Qt key pressed
  int expect;         // row focused and selected after; -2 the page's last, -3 a page below
};

TOLVANE_ROW_PRINTS_ITS_LABEL(KeyCase)

class ListKeys : public ListTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeys, KeyMovesFocusAndSelectionTogether) {
  const KeyCase& c = GetParam();
  AddRows(1, 30);
  const int page = m_list.GetCountPerPage();
  ASSERT_GT(page, 2);
  const int start = c.start == -2 ? page - 1 : c.start;
  if (start >= 0) m_list.SetItemState(start, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  FocusList();
  QTest::keyClick(View(), Qt::Key(c.key));
  Settle();
  int expect = c.expect;
  if (expect == -2) expect = page - 1;
  if (expect == -3) expect = 2 * (page - 1);
  EXPECT_EQ(Focused(), expect) << c.name;
  EXPECT_EQ(Selected(), expect) << c.name;
  EXPECT_EQ(m_list.GetSelectedCount(), 1) << c.name;
  // the row is on screen
  EXPECT_LE(m_list.GetTopIndex(), expect);
  EXPECT_LT(expect, m_list.GetTopIndex() + page);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeys,
    testing::Values(KeyCase{"down", 3, Qt::Key_Down, 4}, KeyCase{"up", 3, Qt::Key_Up, 2},
                    KeyCase{"up_at_top", 0, Qt::Key_Up, 0}, KeyCase{"down_at_end", 29, Qt::Key_Down, 29},
                    KeyCase{"down_without_focus", -1, Qt::Key_Down, 0},
                    KeyCase{"home", 17, Qt::Key_Home, 0}, KeyCase{"end", 2, Qt::Key_End, 29},
                    KeyCase{"page_down_to_page_end", 0, Qt::Key_PageDown, -2},
                    KeyCase{"page_down_from_page_end", -2, Qt::Key_PageDown, -3},
                    KeyCase{"page_up_to_top", 1, Qt::Key_PageUp, 0}),
    RowLabel());

TEST_F(ListTest, CtrlKeysMoveTheFocusRowAloneAndCtrlSpaceTogglesItsSelection) {
  AddRows(1, 30);
  m_list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  FocusList();
  struct Step {
    const char* name;        // what the step checks
    int key;                 // Qt key pressed
    bool ctrl;               // with Ctrl
    int focused;             // the focus row after
    int selected;            // the selected row after, -1 for none
  };
  const Step steps[] = {
      {"ctrl_down", Qt::Key_Down, true, 4, 3},
      {"ctrl_down_again", Qt::Key_Down, true, 5, 3},
      {"ctrl_up", Qt::Key_Up, true, 4, 3},
      {"ctrl_space_selects", Qt::Key_Space, true, 4, 4},
      {"ctrl_space_unselects", Qt::Key_Space, true, 4, -1},
      {"ctrl_end", Qt::Key_End, true, 29, -1},
      {"space_selects", Qt::Key_Space, false, 29, 29},
      {"ctrl_home", Qt::Key_Home, true, 0, 29},
      {"down_moves_both", Qt::Key_Down, false, 1, 1},
  };
  for (const Step& step : steps) {
    QTest::keyClick(View(), Qt::Key(step.key), step.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    Settle();
    EXPECT_EQ(Focused(), step.focused) << step.name;
    EXPECT_EQ(Selected(), step.selected) << step.name;
    EXPECT_LE(m_list.GetSelectedCount(), 1) << step.name;
    EXPECT_LE(m_list.GetTopIndex(), step.focused) << step.name;  // the focus row is on screen
    EXPECT_LT(step.focused, m_list.GetTopIndex() + m_list.GetCountPerPage()) << step.name;
  }
}

TEST_F(ListTest, CtrlArrowRedrawsBothRowsForTheFocusAndLeavesTheSelectionAlone) {
  AddRows(1, 5);
  m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  FocusList();
  TakeDraws();
  QTest::keyClick(View(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(TakeDraws(), (Pairs{{1, ODA_FOCUS}, {2, ODA_FOCUS}}));
  QTest::keyClick(View(), Qt::Key_Space, Qt::ControlModifier);  // single selection: row 1 lets go
  EXPECT_EQ(TakeDraws(), (Pairs{{1, ODA_SELECT}, {2, ODA_SELECT}}));
}

TEST_F(ListTest, PageDownFromTheLastRowOfThePageScrollsAPage) {
  AddRows(1, 30);
  FocusList();
  const int page = m_list.GetCountPerPage();
  m_list.SetItemState(page - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  QTest::keyClick(View(), Qt::Key_PageDown);
  Settle();
  EXPECT_EQ(Focused(), 2 * (page - 1));
  EXPECT_EQ(m_list.GetTopIndex(), 2 * (page - 1) - page + 1);
  QTest::keyClick(View(), Qt::Key_End);
  Settle();
  EXPECT_EQ(m_list.GetTopIndex(), 30 - page);
}

TEST_F(ListTest, ClickSelectsAndFocusesTheRowAndAClickBelowTheRowsClearsTheSelection) {
  AddRows(1, 4);
  FocusElsewhere();
  QTest::mouseClick(View(), Qt::LeftButton, {}, InRow(2));
  Settle();
  EXPECT_TRUE(View()->hasFocus());
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Focused(), 2);
  EXPECT_EQ(m_list.GetItemData(2), 2u);

  QTest::mouseClick(View(), Qt::LeftButton, {}, InRow(0, 300));  // column 1 is part of the row
  Settle();
  EXPECT_EQ(Selected(), 0);

  QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(20, View()->height() - 5));
  Settle();
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(Focused(), 0);  // the focus rectangle stays where it was
}

TEST_F(ListTest, ScrollBarShowsOnlyWhileRowsOverflowAndOnlyVisibleRowsAreDrawn) {
  AddRows(1, 3);
  QScrollBar* bar = View()->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible());
  AddRows(4, 40);
  EXPECT_TRUE(bar->isVisible());
  TakeDraws();
  View()->repaint();
  const Pairs draws = TakeDraws();
  const int page = m_list.GetCountPerPage();
  ASSERT_GE(draws.size(), std::size_t(page));
  EXPECT_LE(draws.size(), std::size_t(page + 1));
  for (const auto& d : draws) EXPECT_LE(int(d.first), page);

  m_list.SendMessage(LVM_DELETEALLITEMS);
  Settle();
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(ListTest, ColumnsWiderThanTheListShowAHorizontalBarThatScrollsToTheLastColumn) {
  AddRows(1, 3);
  QScrollBar* sideways = nullptr;
  for (QScrollBar* bar : View()->findChildren<QScrollBar*>())
    if (bar->orientation() == Qt::Horizontal) sideways = bar;
  ASSERT_NE(sideways, nullptr);
  EXPECT_FALSE(sideways->isVisible()) << "290 + 80 fit in 400";

  // the user widens Name past the list's width
  View()->Header()->resizeSection(0, 600);
  Settle();
  ASSERT_EQ(m_list.GetColumnWidth(0), 600);
  ASSERT_TRUE(sideways->isVisible());
  const int client = View()->width() - 2;  // inside the border; no vertical bar with 3 rows
  EXPECT_EQ(sideways->maximum(), 680 - client);
  EXPECT_LE(sideways->geometry().bottom(), View()->height() - 1);
  RECT before{};
  m_list.GetItemRect(2, &before, LVIR_BOUNDS);
  EXPECT_LE(before.bottom, View()->height() - 2 - sideways->height()) << "the bar hides no row";

  // scrolled to the end, Action shows at the right edge, the header with it
  sideways->setValue(sideways->maximum());
  Settle();
  RECT r{};
  ASSERT_TRUE(m_list.GetItemRect(0, &r, LVIR_BOUNDS));
  EXPECT_EQ(r.left, -(680 - client));
  EXPECT_EQ(r.right, client);
  EXPECT_EQ(View()->Header()->offset(), 680 - client);
  const QImage img = m_host.Grab(m_list.GetSafeHwnd());
  const int y = InRow(0).y();
  EXPECT_EQ(img.pixel(1 + client - 5, y), qRgb(255, 101, 101)) << "Action's cell";
  EXPECT_EQ(img.pixel(1 + client - 85, y), qRgb(0, 190, 255)) << "the end of Name's cell";
  // a click hits the row where it now shows
  QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(1 + client - 5, y));
  Settle();
  EXPECT_EQ(Selected(), 0);
  // the arrow keys scroll back
  FocusList();
  for (int i = 0; i < 100; ++i) QTest::keyClick(View(), Qt::Key_Left);
  Settle();
  EXPECT_EQ(sideways->value(), 0);
  ASSERT_TRUE(m_list.GetItemRect(0, &r, LVIR_BOUNDS));
  EXPECT_EQ(r.left, 0);

  // narrowed again, the bar goes
  m_list.SendMessage(LVM_SETCOLUMNWIDTH, 0, 290);
  Settle();
  EXPECT_FALSE(sideways->isVisible());
}

// texts

TEST_F(ListTest, GetItemTextAsksAgainWithDoubleBuffersUntilTheWholeTextFits) {
  struct Case {
    std::size_t length;        // text the parent holds
    std::vector<int> sizes;    // buffer sizes the list is asked with
  };
  const Case cases[] = {
      {0, {256}}, {254, {256}}, {255, {256, 512}}, {600, {256, 512, 1024}}, {1023, {256, 512, 1024, 2048}},
  };
  AddRows(1, 1);
  std::string text;
  m_host.m_answer = [&](NMLVDISPINFO& info) {
    const std::size_t n = std::min(text.size(), std::size_t(info.item.cchTextMax - 1));
    std::memcpy(info.item.pszText, text.data(), n);
    info.item.pszText[n] = '\0';
  };
  for (const Case& c : cases) {
    text.clear();
    for (std::size_t i = 0; i < c.length; ++i) text += char('a' + i % 26);
    m_host.m_requests.clear();
    const CString got = m_list.GetItemText(0, 0);
    EXPECT_EQ(got.Bytes(), text) << c.length;
    std::vector<int> sizes;
    for (const DispRequest& r : m_host.m_requests) sizes.push_back(r.size);
    EXPECT_EQ(sizes, c.sizes) << c.length;
  }
}

TEST_F(ListTest, DisplayRequestsCarryAnySubItemWithItsRowAndAnEmptyBuffer) {
  AddRows(7, 8);  // row 0: param 8, row 1: param 7
  for (int sub : {0, 1, 2, 3, 9}) {  // columns exist for 0 and 1 only
    m_host.m_requests.clear();
    EXPECT_EQ(m_list.GetItemText(1, sub).Bytes(), "7/" + std::to_string(sub));
    ASSERT_EQ(m_host.m_requests.size(), 1u);
    const DispRequest& r = m_host.m_requests[0];
    EXPECT_EQ(r.mask, LVIF_TEXT);
    EXPECT_EQ(r.item, 1);
    EXPECT_EQ(r.subItem, sub);
    EXPECT_EQ(r.param, 7);
    EXPECT_TRUE(r.emptyBuffer);
  }
  // LVM_GETITEM with LVIF_TEXT asks the same way
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = 0;
  item.iSubItem = 2;
  item.pszText = buffer;
  item.cchTextMax = 3;
  EXPECT_TRUE(m_list.GetItem(&item));
  EXPECT_STREQ(buffer, "8/");
  EXPECT_EQ(buffer[3], 'x');  // nothing past the size given
}

TEST_F(ListTest, ACallbackThatWritesNothingLeavesAnEmptyText) {
  AddRows(1, 1);
  m_host.m_answer = nullptr;
  m_host.m_requests.clear();
  EXPECT_TRUE(m_list.GetItemText(0, 3).IsEmpty());
  EXPECT_EQ(m_host.m_requests.size(), 1u);
  char buffer[16] = "left over";
  EXPECT_EQ(m_list.GetItemText(0, 0, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(ListTest, ACallbackMayPointAtATextOfItsOwn) {
  AddRows(1, 1);
  static char own[] = "pointed at";
  m_host.m_answer = [](NMLVDISPINFO& info) { info.item.pszText = own; };
  EXPECT_EQ(m_list.GetItemText(0, 0).Bytes(), "pointed at");
  char small[4];
  EXPECT_EQ(m_list.GetItemText(0, 0, small, sizeof small), 3);
  EXPECT_STREQ(small, "poi");
}

// geometry and columns

TEST_F(ListTest, RowBoundsSpanAllColumnsAndFollowTheRowIndex) {
  AddRows(1, 3);
  RECT r0{}, r2{};
  ASSERT_TRUE(m_list.GetItemRect(0, &r0, LVIR_BOUNDS));
  ASSERT_TRUE(m_list.GetItemRect(2, &r2, LVIR_BOUNDS));
  EXPECT_EQ(r0.left, 0);
  EXPECT_EQ(r0.right, 370);
  EXPECT_EQ(r0.bottom - r0.top, View()->RowHeight());
  EXPECT_EQ(r2.top, r0.top + 2 * View()->RowHeight());
  EXPECT_GT(r0.top, 0);  // below the header
  RECT missing{};
  EXPECT_FALSE(m_list.GetItemRect(3, &missing, LVIR_BOUNDS));

  LVCOLUMN c{};
  c.mask = LVCF_WIDTH;
  ASSERT_TRUE(m_list.GetColumn(1, &c));
  EXPECT_EQ(c.cx, 80);
  EXPECT_FALSE(m_list.GetColumn(2, &c));
}

TEST_F(ListTest, AColumnTheUserDragsWiderChangesTheNextDrawsWidths) {
  AddRows(1, 2);
  QHeaderView* header = View()->Header();
  QWidget* grip = header->viewport();
  const int y = header->height() / 2;
  const QPoint from(290 - 1, y), to(320 - 1, y);  // the boundary after column 0

  // drag the boundary 30 pixels to the right
  QMouseEvent press(QEvent::MouseButtonPress, from, grip->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grip, &press);
  QMouseEvent move(QEvent::MouseMove, to, grip->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(grip, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, grip->mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grip, &release);
  TakeDraws();
  m_list.m_draws.clear();
  Settle();

  EXPECT_EQ(m_list.GetColumnWidth(0), 320);
  LVCOLUMN c{};
  c.mask = LVCF_WIDTH;
  ASSERT_TRUE(m_list.GetColumn(0, &c));
  EXPECT_EQ(c.cx, 320);
  View()->repaint();
  ASSERT_FALSE(m_list.m_draws.empty());
  for (const Draw& d : m_list.m_draws) {
    EXPECT_EQ(d.width0, 320);
    EXPECT_EQ(d.rect.right, 400);
  }
  // the pixels: column 1's colour begins where column 0 now ends
  const QImage img = m_host.Grab(m_list.GetSafeHwnd());
  const int y0 = InRow(0).y();
  EXPECT_EQ(img.pixel(1 + 319, y0), qRgb(0, 190, 255));
  EXPECT_EQ(img.pixel(1 + 320, y0), qRgb(255, 101, 101));
}

// draw requests

TEST_F(ListTest, APaintDrawsEveryVisibleRowWholeWithARequestFilledIn) {
  AddRows(10, 12);
  m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  FocusList();
  TakeDraws();
  View()->repaint();
  ASSERT_EQ(m_list.m_draws.size(), 3u);
  for (UINT i = 0; i < 3; ++i) {
    const Draw& d = m_list.m_draws[i];
    RECT bounds{};
    m_list.GetItemRect(int(i), &bounds, LVIR_BOUNDS);
    EXPECT_EQ(d.item, i);
    EXPECT_EQ(d.action, ODA_DRAWENTIRE);
    EXPECT_EQ(d.type, ODT_LISTVIEW);
    EXPECT_EQ(d.id, UINT(kListId));
    EXPECT_EQ(d.hwnd, m_list.GetSafeHwnd());
    EXPECT_TRUE(d.hasDc);
    EXPECT_EQ(d.rect.top, bounds.top);
    EXPECT_EQ(d.rect.bottom, bounds.bottom);
    EXPECT_EQ(d.rect.right, bounds.right);
    EXPECT_EQ(d.data, ULONG_PTR(12 - i));
    EXPECT_EQ(d.state, i == 1 ? (ODS_SELECTED | ODS_FOCUS) : 0u);
  }
  // what DrawItem painted is what shows, below the header only
  const QImage img = m_host.Grab(m_list.GetSafeHwnd());
  EXPECT_EQ(img.pixel(InRow(2)), qRgb(0, 190, 255));
  EXPECT_EQ(img.pixel(InRow(2, 300)), qRgb(255, 101, 101));
  EXPECT_NE(img.pixel(20, 1 + View()->Header()->height() / 2), qRgb(0, 190, 255));
}

TEST_F(ListTest, FocusInAndOutAskForTheFocusedRowWithOdaFocus) {
  AddRows(1, 4);
  m_list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  FocusElsewhere();
  TakeDraws();
  FocusList();
  EXPECT_EQ(TakeDraws(), (Pairs{{2, ODA_FOCUS}}));
  FocusElsewhere();
  EXPECT_EQ(TakeDraws(), (Pairs{{2, ODA_FOCUS}}));
}

TEST_F(ListTest, FocusChangesAlsoRedrawASelectedRowThatIsNotFocused) {
  AddRows(1, 4);
  m_list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
  m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  FocusElsewhere();
  TakeDraws();
  FocusList();
  EXPECT_EQ(TakeDraws(), (Pairs{{0, ODA_FOCUS}, {3, ODA_SELECT}}));
}

TEST_F(ListTest, SelectionChangesAskForTheChangedRowsOnly) {
  AddRows(1, 5);
  FocusList();
  m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  TakeDraws();

  // a key moves both selection and focus: both rows, both bits
  QTest::keyClick(View(), Qt::Key_Down);
  EXPECT_EQ(TakeDraws(), (Pairs{{1, ODA_SELECT | ODA_FOCUS}, {2, ODA_SELECT | ODA_FOCUS}}));

  // selection alone
  m_list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(TakeDraws(), (Pairs{{2, ODA_SELECT}, {4, ODA_SELECT}}));

  // a click on the selected row changes only the focus
  QTest::mouseClick(View(), Qt::LeftButton, {}, InRow(4));
  EXPECT_EQ(TakeDraws(), (Pairs{{2, ODA_FOCUS}, {4, ODA_FOCUS}}));

  // a change to nothing asks for nothing
  m_list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(TakeDraws(), Pairs{});
}

TEST_F(ListTest, RowsChangedAndRepaintedTogetherAreDrawnOnceWhole) {
  AddRows(1, 3);
  FocusList();
  TakeDraws();
  m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  AddRows(4, 4);  // rows move: everything is drawn again
  EXPECT_EQ(TakeDraws(), (Pairs{{0, ODA_DRAWENTIRE}, {1, ODA_DRAWENTIRE}, {2, ODA_DRAWENTIRE}, {3, ODA_DRAWENTIRE}}));
}

}  // namespace
