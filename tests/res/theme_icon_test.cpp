// The desktop theme PNGs decode, with an independent decoder, to the very pictures of the
// icon group, and the generator writes exactly the committed files.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include "res_test_files.h"
#include "run_program.h"

namespace {

const char* const kCommittedFiles[] = {
    "tolvane.ico",
    "hicolor/16x16/apps/tolvane.png",
    "hicolor/32x32/apps/tolvane.png",
};

// Image index of the group held by file name, in the group's order.
struct ThemeIcon {
  int index;         // image of the group
  int size;          // width and height
  const char* path;  // below res/
};

constexpr ThemeIcon kThemeIcons[] = {
    {0, 16, "hicolor/16x16/apps/tolvane.png"},
    {1, 32, "hicolor/32x32/apps/tolvane.png"},
};

QImage ReadGroupImage(int index) {
  QImageReader reader(QString(TOLVANE_SOURCE_DIR "/res/tolvane.ico"), "ico");
  if (reader.imageCount() != 2 || !reader.jumpToImage(index)) return {};
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

TEST(ThemeIconTest, PngsShowTheGroupsPicturesPixelForPixel) {
  for (const ThemeIcon& icon : kThemeIcons) {
    SCOPED_TRACE(icon.path);
    QImage group = ReadGroupImage(icon.index);
    QImage png = QImage(QString(TOLVANE_SOURCE_DIR "/res/") + icon.path, "png")
                     .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(group.size(), QSize(icon.size, icon.size));
    ASSERT_EQ(png.size(), QSize(icon.size, icon.size));
    int differing = 0;
    for (int y = 0; y < icon.size; ++y)
      for (int x = 0; x < icon.size; ++x) {
        QRgb a = group.pixel(x, y), b = png.pixel(x, y);
        bool same = qAlpha(a) == qAlpha(b) && (qAlpha(a) == 0 || (a & 0xFFFFFF) == (b & 0xFFFFFF));
        if (!same) ++differing;
      }
    EXPECT_EQ(differing, 0);
  }
}

TEST(ThemeIconTest, GeneratorWritesTheCommittedFilesByteForByte) {
  TempDir out;
  ASSERT_EQ(RunProgram({TOLVANE_ICON_GEN, out.Path().string()}), 0);
  for (const char* file : kCommittedFiles) {
    SCOPED_TRACE(file);
    std::vector<unsigned char> made = ReadFileBytes(out.Path() / file);
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == ReadFileBytes(std::string(TOLVANE_SOURCE_DIR "/res/") + file))
        << "regenerate with: cmake --build <dir> --target tolvane_icon_update";
  }
}

TEST(ThemeIconTest, GeneratorFailsWhenItCannotWrite) {
  TempDir out;
  std::filesystem::path blocker = out.Path() / "file";
  { std::ofstream(blocker) << "x"; }  // a file where the output folder should be
  EXPECT_EQ(RunProgram({TOLVANE_ICON_GEN, blocker.string()}), 1);
}

}  // namespace
