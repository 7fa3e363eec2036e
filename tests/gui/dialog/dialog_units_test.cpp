// Dialog units to pixels, and controls placed by them whatever the font measures.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QWidget>

#include "gui_fixture.h"
#include "platform/gui/dialog/dialog_template.h"
#include "platform/gui/dialog/dialog_units.h"
#include "test_dialog.h"

namespace {

struct UnitsRow {
  DialogBaseUnits units;  // base units of a font
  int x, y, cx, cy;       // dialog units
  RECT pixels;            // expected
};

TEST(DialogUnitsTest, QuartersOfTheWidthEighthsOfTheHeight) {
  // Horizontal values are x * cx / 4 and vertical ones y * cy / 8, with halves rounded up: 7 * 6 /
  // 4 = 10.5 gives 11. Position and size are rounded apart and then added. The last row shows it:
  // its right edge is 1 + 1 = 2, where rounding 2 * 5 / 4 = 2.5 in one step would give 3.
  const UnitsRow rows[] = {
      {{6, 13}, 7, 26, 20, 20, {11, 42, 41, 75}},
      {{6, 13}, 0, 0, 267, 164, {0, 0, 401, 267}},
      {{8, 16}, 4, 8, 4, 8, {8, 16, 16, 32}},
      {{5, 13}, 1, 1, 1, 1, {1, 2, 2, 4}},
  };
  for (const UnitsRow& row : rows) {
    RECT r = DialogUnitsToPixels(row.units, row.x, row.y, row.cx, row.cy);
    EXPECT_EQ(r.left, row.pixels.left);
    EXPECT_EQ(r.top, row.pixels.top);
    EXPECT_EQ(r.right, row.pixels.right);
    EXPECT_EQ(r.bottom, row.pixels.bottom);
  }
}

TEST(DialogUnitsTest, MissingFaceFallsBackToTheDesktopFontAtTheGivenSize) {
  const DialogTemplate* t = FindDialogTemplate(IDD_TEST);
  // Registers only when the template is absent, so the test runs alone or after others that
  // registered it.
  if (!t) {
    RegisterTestResources();
    t = FindDialogTemplate(IDD_TEST);
  }
  ASSERT_NE(t, nullptr);
  QFont font = DialogFont(*t);
  EXPECT_EQ(font.pointSize(), 8);
  // QFontInfo reports the face really matched, so a font still naming a missing face would differ
  // here.
  EXPECT_EQ(QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive), 0)
      << "the font used is one the desktop has";
  DialogBaseUnits units = BaseUnitsOf(font);
  EXPECT_GT(units.cx, 0);
  EXPECT_GT(units.cy, units.cx / 2);
}

class DialogLayoutTest : public GuiTest {};

TEST_F(DialogLayoutTest, ControlsAndClientAreaFollowTheTemplateInPixels) {
  CTestDlg dlg;
  RunModal(dlg, [&] {
    const DialogTemplate* t = FindDialogTemplate(IDD_TEST);
    // Expected pixels come from the same font and conversion, so the test holds on any desktop;
    // the table above checks the arithmetic itself.
    DialogBaseUnits units = BaseUnitsOf(DialogFont(*t));
    RECT client;
    dlg.GetClientRect(&client);
    RECT expected = DialogUnitsToPixels(units, 0, 0, t->cx, t->cy);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
    const int ids[] = {IDOK, IDC_NAME, IDC_GO, IDC_CHECK, IDC_COUNT};
    for (int id : ids) {
      SCOPED_TRACE(id);
      const DialogControl* c = nullptr;
      for (int i = 0; i < t->controlCount; ++i) {
        if (t->controls[i].id == id) c = &t->controls[i];
      }
      ASSERT_NE(c, nullptr);
      RECT px = DialogUnitsToPixels(units, c->x, c->y, c->cx, c->cy);
      QRect g = Item(dlg, id)->geometry();
      // QRect takes a width and a height, hence the subtractions; its own right() is one less than
      // the RECT's right.
      EXPECT_EQ(g, QRect(px.left, px.top, px.right - px.left, px.bottom - px.top));
    }
  });
}

}  // namespace
