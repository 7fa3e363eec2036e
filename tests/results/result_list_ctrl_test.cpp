// The owner-drawn rows: each look's colours (as the look table gives them and as painted),
// text colours and frame in pixels, for a deleted and a failed row, and with the list's
// LVS_SHOWSELALWAYS; the cells following the column widths.
#include <gtest/gtest.h>

#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <string>

#include "platform/gui/draw/cdc.h"
#include "platform/gui/draw/cdc_handle.h"
#include "results/row_look.h"
#include "tests/results/results_host.h"
#include "tests/support/row_label.h"

namespace {

const QRgb kUnpainted = qRgb(1, 2, 3);  // what the image holds where nothing was drawn

COLORREF At(const QImage& image, int x, int y) {
  const QColor c(image.pixel(x, y));
  return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

// Counts the pixels of `area` (clipped to the image) that have exactly `colour`.
int CountColour(const QImage& image, RECT area, COLORREF colour) {
  int count = 0;
  for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, image.height()); ++y)
    for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, image.width()); ++x)
      if (At(image, x, y) == colour) ++count;
  return count;
}

// Has the list draw one row with `action` into a fresh image of the list's size.
QImage DrawRow(ResultsHost& host, int row, UINT action) {
  RECT client{};
  host.m_list.GetClientRect(&client);
  QImage image(client.right, client.bottom, QImage::Format_RGB32);
  image.fill(kUnpainted);
  {
    QPainter painter(&image);
    PainterDcHandle dc(painter);
    DRAWITEMSTRUCT request{};
    request.CtlType = ODT_LISTVIEW;
    request.CtlID = ResultsHost::kListId;
    request.itemID = UINT(row);
    request.itemAction = action;
    request.hwndItem = host.m_list.m_hWnd;
    request.hDC = dc.handle();
    host.m_list.DrawItem(&request);
  }
  return image;
}

RECT Bounds(ResultsHost& host, int row) {
  RECT bounds{};
  host.m_list.GetItemRect(row, &bounds, LVIR_BOUNDS);
  return bounds;
}

// A spot in column 0 well left of its centred text, halfway down the row.
POINT TextFreeSpot(const RECT& bounds) { return {bounds.left + 12, (bounds.top + bounds.bottom) / 2}; }

struct LookPixels {
  const char* name;   // the case
  BYTE ok;            // the row's flag
  UINT action;        // ODA_ bits of the request
  bool listFocus;     // focus on the list (else on the other control)
  UINT rowState;      // LVIS_ bits given to the row
  DWORD listStyle;    // styles added to the main dialog's list (LVS_SHOWSELALWAYS)
  RowLook look;       // the look painted, whose colours are the two below
  COLORREF fill;      // colour at a text-free spot of the row
  COLORREF text;      // colour found in the texts; equal to fill: texts do not show
  bool edge;          // a raised edge around the row
  bool cellsOnly;     // only the two cells painted (plain look)
};

TOLVANE_ROW_PRINTS_ITS_LABEL(LookPixels)

class LookPixelTable : public testing::TestWithParam<LookPixels> {};

TEST_P(LookPixelTable, PaintsTheLook) {
  const LookPixels& c = GetParam();
  const LookColours colours = RowLookColours(c.look, c.ok != 0);
  EXPECT_EQ(colours.fill, c.fill);
  EXPECT_EQ(colours.text, c.text);

  ResultsHost host(nullptr, c.listStyle);
  host.m_rows->AddResultRow(c.ok ? "C:\\Work\\Plan.txt" : "C:\\Locked\\Plan.txt",
                          c.ok ? " - deleted" : " - I/O error; not deleted", c.ok);
  host.m_list.SetItemState(0, c.rowState, LVIS_FOCUSED | LVIS_SELECTED);
  c.listFocus ? host.FocusList() : host.FocusElsewhere();
  ASSERT_EQ(CWnd::FromHandle(::GetFocus()) == &host.m_list, c.listFocus);

  const QImage image = DrawRow(host, 0, c.action);
  const RECT b = Bounds(host, 0);
  const POINT spot = TextFreeSpot(b);
  EXPECT_EQ(At(image, spot.x, spot.y), c.fill);

  // texts: both cells carry glyphs in the text colour, unless text and fill are alike
  const RECT cell0 = host.m_list.GetColumnRect(0, 0, FALSE);
  const RECT cell1 = host.m_list.GetColumnRect(0, 1, FALSE);
  if (c.text != c.fill) {
    EXPECT_GT(CountColour(image, cell0, c.text), 0);
    EXPECT_GT(CountColour(image, cell1, c.text), 0);
  } else {
    // inside the edge's inner ring, nothing but the fill
    const RECT inside{cell0.left + 1, cell0.top + 1, cell0.right - 1, cell0.bottom - 1};
    const int area = (inside.right - inside.left) * (inside.bottom - inside.top);
    EXPECT_EQ(CountColour(image, inside, c.fill), area);
  }

  // frame
  if (c.edge) {
    EXPECT_EQ(At(image, b.left, b.top), kEdgeLight);
    EXPECT_EQ(At(image, b.left + 1, b.top + 1), kEdgeHighlight);
    EXPECT_EQ(At(image, b.right - 1, b.bottom - 1), kEdgeDarkShadow);
    // (texts drawn after the edge may cover its inner ring where they reach it)
    EXPECT_EQ(At(image, b.left + 5, b.bottom - 2), kEdgeShadow);
  } else {
    EXPECT_EQ(At(image, b.left, b.top), c.fill);
    EXPECT_EQ(At(image, b.left + 1, b.bottom - 1), c.fill);
  }

  // extent: the plain look paints the two cells and nothing else of the row
  const RECT full1 = host.m_list.GetColumnRect(0, 1, TRUE);
  if (c.cellsOnly && full1.right + 2 < image.width()) {
    EXPECT_EQ(image.pixel(full1.right + 1, spot.y), kUnpainted);
  }
  EXPECT_EQ(image.pixel(spot.x, b.bottom + 1), kUnpainted);  // the next row is untouched
}

constexpr UINT kBoth = LVIS_FOCUSED | LVIS_SELECTED;

INSTANTIATE_TEST_SUITE_P(
    Looks, LookPixelTable,
    testing::Values(
        LookPixels{"FocusedDeleted", 1, ODA_DRAWENTIRE, true, kBoth, 0, RowLook::Focused,
                   RGB(101, 190, 255), RGB(0, 0, 0), true, false},
        LookPixels{"FocusedFailed", 0, ODA_DRAWENTIRE, true, kBoth, 0, RowLook::Focused,
                   RGB(255, 0, 0), RGB(0, 0, 0), true, false},
        LookPixels{"HighlightedDeleted", 1, ODA_SELECT, true, kBoth, 0, RowLook::Highlighted,
                   RGB(101, 190, 255), RGB(255, 0, 0), true, false},
        LookPixels{"HighlightedFailed", 0, ODA_DRAWENTIRE, true, LVIS_SELECTED, 0,
                   RowLook::Highlighted, RGB(255, 0, 0), RGB(255, 0, 0), true, false},
        LookPixels{"PlainDeleted", 1, ODA_DRAWENTIRE, false, kBoth, 0, RowLook::Plain,
                   RGB(0, 190, 255), RGB(0, 0, 0), false, true},
        LookPixels{"PlainFailed", 0, ODA_DRAWENTIRE, false, 0, 0, RowLook::Plain,
                   RGB(255, 101, 101), RGB(0, 0, 0), false, true},
        LookPixels{"InactiveDeleted", 1, ODA_FOCUS, false, kBoth, 0, RowLook::Inactive,
                   RGB(0, 150, 255), RGB(255, 0, 0), false, false},
        LookPixels{"InactiveFailed", 0, ODA_FOCUS, false, 0, 0, RowLook::Inactive,
                   RGB(0, 150, 255), RGB(255, 0, 0), false, false},
        // a selected row of a list without the focus: plain, unless the list shows its
        // selection always
        LookPixels{"SelectedUnfocusedPlain", 1, ODA_DRAWENTIRE, false, LVIS_SELECTED, 0,
                   RowLook::Plain, RGB(0, 190, 255), RGB(0, 0, 0), false, true},
        LookPixels{"SelectedUnfocusedShowSelAlways", 1, ODA_DRAWENTIRE, false, LVIS_SELECTED,
                   LVS_SHOWSELALWAYS, RowLook::Inactive, RGB(0, 150, 255), RGB(255, 0, 0),
                   false, false}),
    RowLabel());

// The keys that move the focus row alone reach the looks a click cannot: a selected row
// that is not the focus row, in a list that has the focus, is highlighted.
TEST(ResultListCtrl, CtrlArrowAndCtrlSpaceReachTheHighlightedLook) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Work\\Plan.txt", " - deleted", 1);
  host.m_rows->AddResultRow("C:\\Locked\\Plan.txt", " - I/O error; not deleted", 0);  // on top
  host.FocusList();
  QWidget* list = WidgetOf(host.m_list.m_hWnd);
  struct Step {
    const char* name;          // what the step does
    int key;                   // Qt key, with Ctrl unless `plain`
    bool plain;                // without Ctrl
    COLORREF row0, row1;       // fill at a text-free spot of each row
  };
  const Step steps[] = {
      {"down_selects_the_top_row", Qt::Key_Down, true, RGB(255, 0, 0), RGB(0, 190, 255)},
      {"ctrl_down_moves_the_focus", Qt::Key_Down, false, RGB(255, 0, 0), RGB(101, 190, 255)},
      {"ctrl_space_selects_the_focus_row", Qt::Key_Space, false, RGB(255, 101, 101), RGB(101, 190, 255)},
      {"ctrl_up_leaves_it_selected", Qt::Key_Up, false, RGB(255, 0, 0), RGB(101, 190, 255)},
  };
  for (const Step& step : steps) {
    QTest::keyClick(list, Qt::Key(step.key), step.plain ? Qt::NoModifier : Qt::ControlModifier);
    Settle();
    const QImage image = host.GrabList();
    for (int row = 0; row < 2; ++row) {
      const POINT spot = TextFreeSpot(Bounds(host, row));
      EXPECT_EQ(At(image, spot.x + 1, spot.y + 1), row == 0 ? step.row0 : step.row1) << step.name << " row " << row;
    }
  }
  // the last step: the failed row is focused, the deleted one selected and highlighted,
  // a red-edged blue row with red texts
  EXPECT_EQ(host.m_list.GetNextItem(-1, LVNI_FOCUSED), 0);
  EXPECT_EQ(host.m_list.GetNextItem(-1, LVNI_SELECTED), 1);
  const QImage image = host.GrabList();
  const RECT cell = host.m_list.GetColumnRect(1, 0, FALSE);
  EXPECT_GT(CountColour(image, RECT{cell.left + 1, cell.top + 1, cell.right + 1, cell.bottom + 1}, RGB(255, 0, 0)), 0);
}

// ---- a name as it shows

struct ShownRowCase {
  const char* label;
  std::string path;   // the row's path, bytes
  const char* shown;  // what the row shows
};
TOLVANE_ROW_PRINTS_ITS_LABEL(ShownRowCase)

const ShownRowCase kShownRowCases[] = {
    {"tab", "C:\\a\tb.txt", "C:\\a<U+0009>b.txt"},
    {"newline", "C:\\a\nb.txt", "C:\\a<U+000A>b.txt"},
    {"escape", "C:\\a\x1b[7mb.txt", "C:\\a<U+001B>[7mb.txt"},
    {"delete", "C:\\a\x7f" "b.txt", "C:\\a<U+007F>b.txt"},
    {"right-to-left override", "C:\\a\xE2\x80\xAEtxt.exe", "C:\\a<U+202E>txt.exe"},
    {"not UTF-8", "C:\\Caf\xE9\\Plan.txt", "C:\\Caf<0xE9>\\Plan.txt"},
    {"literal escape", "C:\\a<U+0009>b.txt", "C:\\a<U+003C>U+0009>b.txt"},
};

class ShownRow : public testing::TestWithParam<ShownRowCase> {};

// The path cell as painted is, pixel for pixel, the shown text drawn as the plain look
// draws a cell.
TEST_P(ShownRow, ThePathCellShowsTheShownText) {
  const ShownRowCase& k = GetParam();
  ResultsHost host;
  host.m_rows->AddResultRow(CString(k.path), " - deleted", 1);
  host.FocusElsewhere();
  const QImage painted = DrawRow(host, 0, ODA_DRAWENTIRE);
  const RECT cell = host.m_list.GetColumnRect(0, 0, TRUE);
  QImage expected(painted.size(), QImage::Format_RGB32);
  expected.fill(kUnpainted);
  {
    QPainter painter(&expected);
    PainterDcHandle dc(painter);
    CDC* cdc = CDC::FromHandle(dc.handle());
    const LookColours colours = RowLookColours(RowLook::Plain, true);
    cdc->FillSolidRect(&cell, colours.fill);
    cdc->SetTextColor(colours.text);
    RECT box = cell;
    cdc->DrawText(k.shown, -1, &box, DT_CENTER | DT_SINGLELINE);
  }
  int differing = 0;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x)
      if (painted.pixel(x, y) != expected.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the path cell unlike the shown text";
  EXPECT_EQ(host.m_list.GetItemText(0, 0).Bytes(), k.path) << "the row's own text changed";
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownRow, testing::ValuesIn(kShownRowCases), RowLabel());

TEST(ResultListCtrl, SuccessFlagThatIsNotANumberCountsAsFailure) {
  for (const char* flagText : {"", "yes", " x1"}) {
    ResultsHost host;
    host.m_rows->AddResultRow("C:\\Plan.txt", " - deleted", 1);
    host.m_flagText = flagText;
    host.FocusElsewhere();
    const QImage image = DrawRow(host, 0, ODA_DRAWENTIRE);
    const POINT spot = TextFreeSpot(Bounds(host, 0));
    EXPECT_EQ(At(image, spot.x, spot.y), RGB(255, 101, 101)) << '"' << flagText << '"';
  }
}

TEST(ResultListCtrl, CellsOfColumnsAt290And80) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Plan.txt", " - deleted", 1);
  const RECT b = Bounds(host, 0);
  const RECT full = host.m_list.GetColumnRect(0, 1, TRUE);
  EXPECT_EQ(full.left, b.left + 290);
  EXPECT_EQ(full.right, b.left + 370);
  EXPECT_EQ(full.top, b.top);
  EXPECT_EQ(full.bottom, b.bottom);
  const RECT inner = host.m_list.GetColumnRect(0, 1, FALSE);
  EXPECT_EQ(inner.left, b.left + 291);
  EXPECT_EQ(inner.right, b.left + 369);
  EXPECT_EQ(inner.top, b.top + 1);
  EXPECT_EQ(inner.bottom, b.bottom - 1);
  const RECT first = host.m_list.GetColumnRect(0, 0, TRUE);
  EXPECT_EQ(first.left, b.left);
  EXPECT_EQ(first.right, b.left + 290);
}

TEST(ResultListCtrl, ColumnNarrowedByTheUserMovesTheCells) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Plan.txt", " - deleted", 1);
  host.FocusElsewhere();
  auto* header = WidgetOf(host.m_list.m_hWnd)->findChild<QHeaderView*>();
  ASSERT_NE(header, nullptr);
  header->resizeSection(0, 150);  // what a drag of the divider does
  Settle();

  const RECT b = Bounds(host, 0);
  const RECT cell1 = host.m_list.GetColumnRect(0, 1, TRUE);
  EXPECT_EQ(cell1.left, b.left + 150);
  EXPECT_EQ(cell1.right, b.left + 230);

  const QImage image = DrawRow(host, 0, ODA_DRAWENTIRE);
  const int y = (b.top + b.bottom) / 2;
  EXPECT_EQ(At(image, b.left + 152, y), RGB(0, 190, 255));  // column 1 begins at 150
  EXPECT_EQ(At(image, b.left + 228, y), RGB(0, 190, 255));
  EXPECT_EQ(image.pixel(b.left + 232, y), kUnpainted);       // and ends at 230
}

TEST(ResultListCtrl, AWidenedNameScrollsSidewaysAndActionComesIntoView) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Work\\Plan.txt", " - deleted", 1);
  host.FocusElsewhere();
  QWidget* list = WidgetOf(host.m_list.m_hWnd);
  list->findChild<QHeaderView*>()->resizeSection(0, 600);  // the user widens Name
  Settle();
  const RECT client{0, 0, list->width() - 2, list->height() - 2};  // inside the border
  EXPECT_GE(host.m_list.GetColumnRect(0, 1, TRUE).left, client.right) << "Action starts out of view";
  QScrollBar* sideways = nullptr;
  for (QScrollBar* bar : list->findChildren<QScrollBar*>())
    if (bar->orientation() == Qt::Horizontal && bar->isVisible()) sideways = bar;
  ASSERT_NE(sideways, nullptr) << "no horizontal scroll bar";
  sideways->setValue(sideways->maximum());
  Settle();
  // Action's cell ends at the client's right edge, and its text shows there
  const RECT cell = host.m_list.GetColumnRect(0, 1, TRUE);
  EXPECT_EQ(cell.right, client.right);
  const QImage image = host.GrabList();
  const RECT shown{std::max<LONG>(cell.left, 0) + 1, cell.top + 1, cell.right + 1, cell.bottom + 1};
  EXPECT_GT(CountColour(image, shown, RGB(0, 0, 0)), 0) << "no text of Action in view";
  EXPECT_EQ(At(image, shown.left + 2, shown.top + 1), RGB(0, 190, 255));
}

TEST(ResultListCtrl, PaintedRowsShowTheirOutcomes) {
  ResultsHost host;
  host.m_rows->AddResultRow("C:\\Locked\\Plan.txt", " - I/O error; not deleted", 0);
  host.m_rows->AddResultRow("C:\\Work\\Plan.txt", " - deleted", 1);
  host.FocusElsewhere();
  const QImage image = host.GrabList();
  for (int row = 0; row < 2; ++row) {
    const RECT b = Bounds(host, row);
    const POINT spot = TextFreeSpot(b);
    EXPECT_EQ(At(image, spot.x + 1, spot.y),
              row == 0 ? RGB(0, 190, 255) : RGB(255, 101, 101))
        << "row " << row;
  }
}

}  // namespace
