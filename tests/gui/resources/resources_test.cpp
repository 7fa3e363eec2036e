// Resources: strings, raw blocks by id and type, icon groups (both sizes, transparency),
// icon metrics, window icons and static icons.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "gui_fixture.h"
#include "ico_builder.h"
#include "platform/gui/base/win_messages.h"
#include "platform/gui/resources/ico_reader.h"
#include "platform/gui/resources/icon.h"
#include "platform/gui/resources/raw_resource.h"
#include "platform/gui/resources/string_table.h"
#include "test_dialog.h"

namespace {

// Checks resource lookup by id and what the windows make of the icons found. The strings and the
// raw block are registered by the objects below, while the icon group comes from
// RegisterTestResources, which the fixture's SetUp calls. Lookups are tried with ids that exist
// and ids that don't, and the icon reader also gets truncated files.
constexpr UINT kString = 9101;       // a test string
constexpr UINT kEmptyString = 9102;  // an empty one
constexpr UINT kClip = 9132;         // a raw block of type "AVI"

const BYTE kClipBytes[] = {'R', 'I', 'F', 'F', 1, 2, 3};
// These objects live at namespace scope, so the resources are in place before the tests run.
StringResource registerString(kString, "&About Tolvane...");
StringResource registerEmpty(kEmptyString, "");
RawResource registerClip(kClip, "AVI", kClipBytes, sizeof kClipBytes);

class ResourcesTest : public GuiTest {};

TEST_F(ResourcesTest, StringsLoadByIdAndMissingOnesAreEmpty) {
  CString text;
  EXPECT_TRUE(text.LoadString(kString));
  EXPECT_EQ(text, "&About Tolvane...");
  // A registered but empty string reports FALSE, just as a missing id does, so callers can't tell
  // the two apart by the result.
  EXPECT_FALSE(text.LoadString(kEmptyString));
  EXPECT_TRUE(text.IsEmpty());
  // Filled first, so that the check below shows a failed load clearing the old text.
  text = "old";
  EXPECT_FALSE(text.LoadString(4711));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ResourcesTest, RawBlocksAreFoundByIdAndExactType) {
  RawResourceData clip = FindRawResource(kClip, "AVI");
  // Compares addresses: the lookup has to return the registered bytes themselves and not a copy.
  ASSERT_EQ(clip.data, kClipBytes);
  EXPECT_EQ(clip.size, sizeof kClipBytes);
  EXPECT_EQ(FindRawResource(kClip, "avi").data, nullptr);
  EXPECT_EQ(FindRawResource(kClip + 1, "AVI").data, nullptr);
}

TEST_F(ResourcesTest, IconGroupsGiveBothSizesWithTheirMask) {
  HICON icon = LoadIcon(IDR_TEST_ICON);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(IDR_TEST_ICON), icon) << "one shared handle per id";
  EXPECT_EQ(LoadIcon(4711), nullptr);
  QImage small = IconPixmap(icon, 16).toImage(), large = IconPixmap(icon).toImage();
  ASSERT_EQ(small.size(), QSize(16, 16));
  ASSERT_EQ(large.size(), QSize(32, 32));
  // The group's 16 pixel image is red and its 32 pixel image is blue, so the colour tells which
  // one was used.
  EXPECT_EQ(small.pixelColor(5, 5), QColor(255, 0, 0)) << "the 16 px image, not a scaled 32";
  EXPECT_EQ(large.pixelColor(5, 5), QColor(0, 0, 255));
  EXPECT_EQ(large.pixelColor(0, 0).alpha(), 0) << "the mask makes the top-left clear";
  EXPECT_EQ(large.pixelColor(31, 31).alpha(), 255);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
}

TEST_F(ResourcesTest, BrokenIcoBytesGiveNoImages) {
  std::vector<unsigned char> ico = BuildIco({{32, 1, 2, 3}});
  // The cuts fall before the first byte, inside the 6-byte file header, one byte short of the 22
  // bytes of header and directory entry, inside the image header that spans bytes 22 to 61, and
  // one byte before the end of the mask.
  for (size_t cut : {size_t(0), size_t(5), size_t(21), size_t(60), ico.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_TRUE(ReadIcoImages(ico.data(), cut).empty());
  }
  EXPECT_EQ(ReadIcoImages(ico.data(), ico.size()).size(), 1u);
}

TEST_F(ResourcesTest, WindowIconsAndStaticIcons) {
  CTestDlg dlg;
  HICON icon = LoadIcon(IDR_TEST_ICON);
  RunModal(dlg, [&] {
    EXPECT_EQ(dlg.SetIcon(icon, TRUE), nullptr);
    // Big and small icons are kept apart: the big one is already set here, yet the previous small
    // one is still null.
    EXPECT_EQ(dlg.SetIcon(icon, FALSE), nullptr);
    EXPECT_EQ(dlg.SetIcon(icon, TRUE), icon) << "the previous big icon";
    EXPECT_EQ(dlg.GetIcon(FALSE), icon);
    EXPECT_FALSE(dlg.GetWidget()->windowIcon().isNull());
    // the template's SS_ICON static shows the group at the standard size
    QLabel* shown = nullptr;
    // Labels that show text have a null pixmap, so the one found is the icon static.
    for (QLabel* label : dlg.GetWidget()->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) shown = label;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixmap().size(), QSize(32, 32));
    // The template gives this control 20 by 20 dialog units, but the label has to take the icon's
    // size in pixels.
    EXPECT_EQ(shown->size(), QSize(32, 32));
  });
}

}  // namespace
