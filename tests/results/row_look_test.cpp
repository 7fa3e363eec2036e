// The choice of a row's look from the draw action, the focus, the row's focus and the
// highlight: every rule of the table, in its order. (The looks' colours are checked with
// their painted pixels, in result_list_ctrl_test.cpp.)
#include <gtest/gtest.h>

#include "platform/gui/base/win_messages.h"
#include "results/row_look.h"
#include "tests/support/row_label.h"

namespace {

struct LookCase {
  const char* name;  // the rule
  UINT action;       // ODA_ bits
  bool listFocus;    // the list has the keyboard focus
  bool rowFocused;   // LVIS_FOCUSED
  bool highlight;    // highlight holds
  RowLook look;      // expected
};

TOLVANE_ROW_PRINTS_ITS_LABEL(LookCase)

class LookTable : public testing::TestWithParam<LookCase> {};

TEST_P(LookTable, ChoosesTheLook) {
  const LookCase& c = GetParam();
  EXPECT_EQ(ChooseRowLook({c.action, c.listFocus, c.rowFocused, c.highlight}), c.look);
}

constexpr UINT kFocus = ODA_FOCUS;
constexpr UINT kSelect = ODA_SELECT;
constexpr UINT kEntire = ODA_DRAWENTIRE;

INSTANTIATE_TEST_SUITE_P(
    Rules, LookTable,
    testing::Values(
        // ODA_FOCUS set (ODA_SELECT may be set too: focus is tested first)
        LookCase{"FocusNoListFocus", kFocus, false, true, true, RowLook::Inactive},
        LookCase{"FocusNoListFocusPlainRow", kFocus | kSelect, false, false, false, RowLook::Inactive},
        LookCase{"FocusRowFocused", kFocus, true, true, false, RowLook::Focused},
        LookCase{"FocusRowFocusedWithSelect", kFocus | kSelect, true, true, true, RowLook::Focused},
        LookCase{"FocusOtherRowHighlighted", kFocus, true, false, true, RowLook::Highlighted},
        LookCase{"FocusOtherRowPlain", kFocus, true, false, false, RowLook::Plain},
        // ODA_SELECT set, ODA_FOCUS clear
        LookCase{"SelectNoHighlight", kSelect, true, true, false, RowLook::Plain},
        LookCase{"SelectNoHighlightNoFocus", kSelect, false, false, false, RowLook::Plain},
        LookCase{"SelectHighlightNoListFocus", kSelect, false, true, true, RowLook::Inactive},
        LookCase{"SelectHighlightFocusedRow", kSelect, true, true, true, RowLook::Highlighted},
        // neither set
        LookCase{"EntireNoFocusPlain", kEntire, false, true, false, RowLook::Plain},
        LookCase{"EntireNoFocusHighlight", kEntire, false, false, true, RowLook::Inactive},
        LookCase{"EntireRowFocused", kEntire, true, true, false, RowLook::Focused},
        LookCase{"EntireRowFocusedHighlight", kEntire, true, true, true, RowLook::Focused},
        LookCase{"EntireOtherRowHighlight", kEntire, true, false, true, RowLook::Highlighted},
        LookCase{"EntireOtherRowPlain", kEntire, true, false, false, RowLook::Plain},
        LookCase{"NoBitsAtAll", 0, true, false, false, RowLook::Plain}),
    RowLabel());

}  // namespace
