// Result rows: newest on top, the texts the display callback serves and how it cuts them,
// clearing, and what a failed allocation leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/window_class_registry.h"
#include "tests/results/results_host.h"
#include "tests/support/row_label.h"

namespace {

// The leading space and hyphen belong to the stored action text, and the tests expect them back
// unchanged.
const char kDeleted[] = " - deleted";
const char kFailed[] = " - I/O error; not deleted";

// Asks the callback directly, as the list would, with a buffer of `size` bytes prefilled
// with 'x' so that every byte written shows.
struct Request {
  std::string buffer;   // what the buffer holds afterwards
  // Starts at -1 so that a callback which never sets its result fails the check for 0.
  LRESULT result = -1;  // the notification's result
};
Request Ask(ResultsHost& host, int row, int subItem, UINT mask, int size) {
  Request r;
  // Eight bytes more than the callback is told about: a write past `size` lands in them and shows
  // as a changed 'x' instead of damaging other memory.
  r.buffer.assign(std::size_t(size) + 8, 'x');
  NMLVDISPINFO info{};
  info.hdr.code = UINT(LVN_GETDISPINFO);
  info.hdr.idFrom = ResultsHost::kListId;
  info.hdr.hwndFrom = host.m_list.m_hWnd;
  info.item.mask = mask;
  info.item.iItem = row;
  info.item.iSubItem = subItem;
  info.item.pszText = r.buffer.data();
  info.item.cchTextMax = size;
  // The row's item data is the pointer to its record, handed over here as the list itself would.
  // The row must therefore exist before it is asked about.
  info.item.lParam = LPARAM(host.m_list.GetItemData(row));
  // The call is direct and finishes before returning, so the buffer already holds the answer when
  // the request is handed back.
  host.m_rows->OnGetDispInfoResults(&info.hdr, &r.result);
  return r;
}

TEST(ResultRows, NewestRowIsOnTop) {
  ResultsHost host;
  ASSERT_TRUE(host.m_rows->AddResultRow("C:\\a.txt", kDeleted, 1));
  ASSERT_TRUE(host.m_rows->AddResultRow("C:\\b.txt", kFailed, 0));
  ASSERT_TRUE(host.m_rows->AddResultRow("C:\\c.txt", kDeleted, 1));
  ASSERT_EQ(host.m_list.GetItemCount(), 3);
  // Rows added as a, b, c read back as c, b, a: each new row takes index 0 and pushes the older
  // ones down.
  EXPECT_EQ(host.m_list.GetItemText(0, 0), "C:\\c.txt");
  EXPECT_EQ(host.m_list.GetItemText(1, 0), "C:\\b.txt");
  EXPECT_EQ(host.m_list.GetItemText(2, 0), "C:\\a.txt");
}

TEST(ResultRows, RowsHoldOnlyTheCallbackMarkerAndTheirRecord) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\a.txt", kDeleted, 1);
  char buffer[16] = "untouched";
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = 0;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  ASSERT_TRUE(host.m_list.GetItem(&item));
  EXPECT_EQ(item.iImage, 0);
  // The list only carries the record's address as a number. The test looks through it while the
  // row exists and must not delete it.
  const auto* record = reinterpret_cast<const ResultRecord*>(item.lParam);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_strPath, "C:\\a.txt");
  EXPECT_EQ(record->m_strAction, kDeleted);
  EXPECT_EQ(record->m_nSuccess, 1);
}

struct SubItemCase {
  const char* name;      // what the row shows
  BYTE ok;               // the row's flag
  int subItem;           // what is asked for
  const char* expected;  // what the buffer then starts with; null: nothing written
};

TOLVANE_ROW_PRINTS_ITS_LABEL(SubItemCase)

class SubItemTexts : public testing::TestWithParam<SubItemCase> {};

TEST_P(SubItemTexts, ServedThroughTheList) {
  const SubItemCase& c = GetParam();
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Work\\Plan.txt", c.ok ? kDeleted : kFailed, c.ok);
  // With a size of 64 the whole buffer is 72 bytes, guard included, which is the length compared
  // below when nothing may be written.
  Request r = Ask(host, 0, c.subItem, LVIF_TEXT, 64);
  EXPECT_EQ(r.result, 0);
  if (c.expected == nullptr) {
    // Even a lone terminator would break this comparison, so an unknown sub-item must leave the
    // buffer fully alone, not return an empty text.
    EXPECT_EQ(r.buffer, std::string(72, 'x'));
  } else {
    EXPECT_STREQ(r.buffer.c_str(), c.expected);
    EXPECT_EQ(host.m_list.GetItemText(0, c.subItem), c.expected);  // the list asks the same
  }
}

// Sub-item 2 serves the success flag as the text "1" or "0" although the list has only two
// columns, 0 and 1. Sub-items from 3 up stand for requests with no text to give.
INSTANTIATE_TEST_SUITE_P(
    Rows, SubItemTexts,
    testing::Values(SubItemCase{"PathOfDeleted", 1, 0, "C:\\Work\\Plan.txt"},
                    SubItemCase{"ActionOfDeleted", 1, 1, kDeleted},
                    SubItemCase{"FlagOfDeleted", 1, 2, "1"},
                    SubItemCase{"ActionOfFailed", 0, 1, kFailed},
                    SubItemCase{"FlagOfFailed", 0, 2, "0"},
                    SubItemCase{"SubItem3WritesNothing", 1, 3, nullptr},
                    SubItemCase{"SubItem7WritesNothing", 0, 7, nullptr}),
    RowLabel());

TEST(ResultRows, RequestWithoutTextBitWritesNothing) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Plan.txt", kDeleted, 1);
  for (int subItem = 0; subItem <= 2; ++subItem) {
    // Sub-items 0 to 2 do have texts, so only the missing LVIF_TEXT bit can keep the buffer
    // unchanged here.
    Request r = Ask(host, 0, subItem, LVIF_PARAM | LVIF_STATE | LVIF_IMAGE, 64);
    EXPECT_EQ(r.buffer, std::string(72, 'x')) << "sub-item " << subItem;
  }
}

// The info tip of a row, asked as the list asks it, with a buffer prefilled with 'x'.
std::string AskInfoTip(ResultsHost& host, int row, int size) {
  std::string buffer(std::size_t(size) + 8, 'x');
  NMLVGETINFOTIP tip{};
  tip.hdr.code = UINT(LVN_GETINFOTIP);
  tip.hdr.idFrom = ResultsHost::kListId;
  tip.hdr.hwndFrom = host.m_list.m_hWnd;
  tip.pszText = buffer.data();
  tip.cchTextMax = size;
  tip.iItem = row;
  tip.lParam = LPARAM(host.m_list.GetItemData(row));
  LRESULT result = -1;
  host.m_rows->OnGetInfoTipResults(&tip.hdr, &result);
  EXPECT_EQ(result, 0);
  return buffer;
}

// A failed row's info tip is its reason, cut to the buffer; a deleted row has none, even
// when a reason was passed with it.
TEST(ResultRows, InfoTipIsAFailedRowsReasonCutToTheBuffer) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Plan.txt", kDeleted, 1, "Permission denied");
  host.m_rows->AddResultRow("C:\\Locked\\Plan.txt", kFailed, 0, "Permission denied");

  EXPECT_EQ(AskInfoTip(host, 0, 64), std::string("Permission denied") + '\0' + std::string(46 + 8, 'x'));
  EXPECT_EQ(AskInfoTip(host, 0, 5), std::string("Perm") + '\0' + std::string(8, 'x'));
  EXPECT_EQ(AskInfoTip(host, 0, 0), std::string(8, 'x'));
  EXPECT_EQ(AskInfoTip(host, 1, 64), std::string(72, 'x'));
  EXPECT_EQ(host.m_list.GetItemText(0, 1), kFailed);  // the texts stay the outcome's
}

TEST(ResultRows, LongPathIsCutToTheBuffer) {
  ResultsHost host;
  // Three characters of drive prefix and 256 letters make 259, longer than the 256-byte buffer
  // used next.
  const std::string path = "C:\\" + std::string(256, 'p');  // 259 characters
  host.m_rows->AddResultRow(CString(path.c_str()), kDeleted, 1);

  Request r = Ask(host, 0, 0, LVIF_TEXT, 256);
  // One of the 256 bytes goes to the terminator: 255 characters fill indexes 0 to 254, the zero
  // sits at 255, and the guard begins at 256.
  EXPECT_EQ(std::strlen(r.buffer.c_str()), 255u);
  EXPECT_EQ(r.buffer.compare(0, 255, path, 0, 255), 0);
  EXPECT_EQ(r.buffer.substr(256), std::string(8, 'x'));  // nothing past the buffer

  // With size 0 there is no room even for the terminator, so a cut that always ends the text would
  // write into the guard.
  Request none = Ask(host, 0, 0, LVIF_TEXT, 0);
  EXPECT_EQ(none.buffer, std::string(8, 'x'));  // no room: nothing at all

  EXPECT_EQ(host.m_list.GetItemText(0, 0), path.c_str());  // the drawing's reads get it whole
}

TEST(ResultRows, ClearThenAddLeavesOneRow) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\a.txt", kDeleted, 1);
  host.m_rows->AddResultRow("C:\\b.txt", kFailed, 0);
  // Clearing takes away the rows of both outcomes, and the list must stay usable: the next row
  // becomes index 0 of an empty list.
  host.m_rows->ClearResultRows();
  EXPECT_EQ(host.m_list.GetItemCount(), 0);
  host.m_rows->AddResultRow("C:\\c.txt", kDeleted, 1);
  ASSERT_EQ(host.m_list.GetItemCount(), 1);
  EXPECT_EQ(host.m_list.GetItemText(0, 0), "C:\\c.txt");
  Settle();  // a paint after the clear must find every record it reads alive
}

TEST(ResultRows, FailedAllocationAddsNoRowAndTheNextAddWorks) {
  // Declared before the host, whose record factory refers to it, so that it outlives the host.
  int calls = 0;
  ResultsHost host([&calls]() -> std::unique_ptr<ResultRecord> {
    // Only the second record fails, which is the one for b.txt. The first and third adds get
    // theirs, so the test sees the list before and after the failure.
    if (++calls == 2) throw std::bad_alloc();
    return std::make_unique<ResultRecord>();
  });
  EXPECT_TRUE(host.m_rows->AddResultRow("C:\\a.txt", kDeleted, 1));
  // The exception must not escape: it is turned into a false return, and the row already there
  // stays as it was.
  EXPECT_FALSE(host.m_rows->AddResultRow("C:\\b.txt", kDeleted, 1));
  EXPECT_EQ(host.m_list.GetItemCount(), 1);
  EXPECT_EQ(host.m_list.GetItemText(0, 0), "C:\\a.txt");
  EXPECT_TRUE(host.m_rows->AddResultRow("C:\\c.txt", kFailed, 0));
  ASSERT_EQ(host.m_list.GetItemCount(), 2);
  EXPECT_EQ(host.m_list.GetItemText(0, 0), "C:\\c.txt");
}

// A results list that refuses every new row while `refuse` is set, as a list out of
// memory does (LVM_INSERTITEM answers -1).
class RefusingList : public CListCtrl {
 public:
  bool m_refuse = false;  // answer -1 to the next inserts
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only inserts are refused. Counting, reading item data and deleting still reach the real
    // control, so the test can inspect the list after a refusal.
    if (m_refuse && message == LVM_INSERTITEM) return -1;
    return CListCtrl::WindowProc(message, wParam, lParam);
  }
};

TEST(ResultRows, RefusedRowAddsNothingAndTheNextAddWorks) {
  ResultsHost host;
  RefusingList list;
  ControlCreateParams params{host.m_hWnd, "SysListView32", ResultsHost::kListId + 1,
                             WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, CString(), 0,
                             {10, 10, 200, 100}};
  // Subclassing sends the new window's messages through the WindowProc above. Without it the
  // refusal flag would have no effect on inserts.
  ASSERT_TRUE(list.SubclassWindow(CreateControl(params)));
  // Declared after the list it works on, so it is destroyed first, while that list still exists.
  ResultRows rows(list);
  ASSERT_TRUE(rows.AddResultRow("C:\\a.txt", kDeleted, 1));
  list.m_refuse = true;
  // The refusal comes from the list here, not from the allocation, yet the caller sees the same
  // false return.
  EXPECT_FALSE(rows.AddResultRow("C:\\b.txt", kFailed, 0));
  list.m_refuse = false;
  ASSERT_TRUE(rows.AddResultRow("C:\\c.txt", kDeleted, 1));
  ASSERT_EQ(list.GetItemCount(), 2);
  // The records are read straight from the item data, so this check does not depend on the display
  // callback.
  const auto* top = reinterpret_cast<const ResultRecord*>(list.GetItemData(0));
  const auto* below = reinterpret_cast<const ResultRecord*>(list.GetItemData(1));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(top->m_strPath, "C:\\c.txt");
  EXPECT_EQ(below->m_strPath, "C:\\a.txt");
  rows.ClearResultRows();
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ResultRows, ColumnsAreNameAndAction) {
  ResultsHost host;
  char heading[32];
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  // Both column reads below share this buffer and structure. Each successful call overwrites the
  // heading, width and format, so they must be checked before the next call.
  column.pszText = heading;
  column.cchTextMax = sizeof heading;
  ASSERT_TRUE(host.m_list.GetColumn(0, &column));
  EXPECT_STREQ(heading, "Name");
  EXPECT_EQ(column.cx, 290);
  EXPECT_EQ(column.fmt, LVCFMT_LEFT);
  ASSERT_TRUE(host.m_list.GetColumn(1, &column));
  EXPECT_STREQ(heading, "Action");
  EXPECT_EQ(column.cx, 80);
  // There is no third column, so the flag served as sub-item 2 never has a heading or a cell of
  // its own.
  EXPECT_FALSE(host.m_list.GetColumn(2, &column));
}

}  // namespace
