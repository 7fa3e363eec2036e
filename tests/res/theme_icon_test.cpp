// The desktop theme PNGs decode, with an independent decoder, to the very pictures of the
// icon group at their own sizes and to the same pictures scaled at every other size, and
// the generator writes exactly the committed files.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include "res_test_files.h"
#include "run_program.h"

namespace {

const char* const kCommittedFiles[] = {
    "tolvane.ico",
    "hicolor/16x16/apps/org.example.Tolvane.png",
    "hicolor/22x22/apps/org.example.Tolvane.png",
    "hicolor/24x24/apps/org.example.Tolvane.png",
    "hicolor/32x32/apps/org.example.Tolvane.png",
    "hicolor/48x48/apps/org.example.Tolvane.png",
    "hicolor/64x64/apps/org.example.Tolvane.png",
    "hicolor/128x128/apps/org.example.Tolvane.png",
    "hicolor/256x256/apps/org.example.Tolvane.png",
};

// Image index of the group held by file name, in the group's order.
struct ThemeIcon {
  int index;         // image of the group
  int size;          // width and height
  const char* path;  // below res/
};

constexpr ThemeIcon kThemeIcons[] = {
    {0, 16, "hicolor/16x16/apps/org.example.Tolvane.png"},
    {1, 32, "hicolor/32x32/apps/org.example.Tolvane.png"},
};

// The scaled sizes: the small picture below 32 pixels, the large one above.
constexpr ThemeIcon kScaledIcons[] = {
    {0, 22, "hicolor/22x22/apps/org.example.Tolvane.png"},
    {0, 24, "hicolor/24x24/apps/org.example.Tolvane.png"},
    {1, 48, "hicolor/48x48/apps/org.example.Tolvane.png"},
    {1, 64, "hicolor/64x64/apps/org.example.Tolvane.png"},
    {1, 128, "hicolor/128x128/apps/org.example.Tolvane.png"},
    {1, 256, "hicolor/256x256/apps/org.example.Tolvane.png"},
};

// Same look: both transparent, or both opaque in the same colour.
bool SamePixel(QRgb a, QRgb b) {
  return qAlpha(a) == qAlpha(b) && (qAlpha(a) == 0 || (a & 0xFFFFFF) == (b & 0xFFFFFF));
}

// Pixel (x, y) of image; transparent outside it.
QRgb PixelOrClear(const QImage& image, int x, int y) {
  return image.valid(x, y) ? image.pixel(x, y) : qRgba(0, 0, 0, 0);
}

// True when pixel (x, y) of image and its eight neighbours look the same.
bool UniformAround(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!SamePixel(PixelOrClear(image, x + dx, y + dy), image.pixel(x, y))) return false;
  return true;
}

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
        if (!SamePixel(group.pixel(x, y), png.pixel(x, y))) ++differing;
      }
    EXPECT_EQ(differing, 0);
  }
}

// Wherever the picture is one colour over a whole pixel and its neighbours, the scaled
// icon shows exactly that colour at the same place: the same picture, neither shifted,
// mirrored nor cropped. Edges in between are left to the smoothing.
TEST(ThemeIconTest, ScaledSizesShowTheGroupsPictures) {
  for (const ThemeIcon& icon : kScaledIcons) {
    SCOPED_TRACE(icon.path);
    QImage group = ReadGroupImage(icon.index);
    QImage png = QImage(QString(TOLVANE_SOURCE_DIR "/res/") + icon.path, "png")
                     .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(group.isNull());
    ASSERT_EQ(png.size(), QSize(icon.size, icon.size));
    const double scale = double(icon.size) / group.width();
    int compared = 0, differing = 0, opaque = 0;
    for (int y = 0; y < group.height(); ++y)
      for (int x = 0; x < group.width(); ++x) {
        if (!UniformAround(group, x, y)) continue;
        QRgb at = png.pixel(int((x + 0.5) * scale), int((y + 0.5) * scale));
        ++compared;
        if (!SamePixel(group.pixel(x, y), at)) ++differing;
        if (qAlpha(at) != 0) ++opaque;
      }
    EXPECT_GT(opaque, 0) << "the picture shows";
    EXPECT_GT(compared - opaque, 0) << "the background shows";
    EXPECT_EQ(differing, 0);
  }
}

// Edges are smoothed, not stepped: a scaled icon has partly transparent pixels where the
// picture's outline crosses a pixel.
TEST(ThemeIconTest, ScaledSizesHaveSmoothEdges) {
  for (const ThemeIcon& icon : kScaledIcons) {
    SCOPED_TRACE(icon.path);
    QImage png = QImage(QString(TOLVANE_SOURCE_DIR "/res/") + icon.path, "png")
                     .convertToFormat(QImage::Format_ARGB32);
    bool partial = false;
    for (int y = 0; y < png.height() && !partial; ++y)
      for (int x = 0; x < png.width() && !partial; ++x)
        partial = qAlpha(png.pixel(x, y)) > 0 && qAlpha(png.pixel(x, y)) < 255;
    EXPECT_TRUE(partial);
  }
}

TEST(ThemeIconTest, GeneratorWritesTheCommittedFilesByteForByte) {
  TempTree out;
  ASSERT_EQ(RunProgram({TOLVANE_ICON_GEN, out.Root()}), 0);
  for (const char* file : kCommittedFiles) {
    SCOPED_TRACE(file);
    std::vector<unsigned char> made = ReadFileBytes(out.Real(file));
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == ReadFileBytes(std::string(TOLVANE_SOURCE_DIR "/res/") + file))
        << "regenerate with: cmake --build <dir> --target tolvane_icon_update";
  }
  // and nothing else lies in the committed theme folder
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(TOLVANE_SOURCE_DIR "/res/hicolor")) {
    if (!entry.is_regular_file()) continue;
    std::string below = "hicolor/" + std::filesystem::relative(entry.path(),
                                        TOLVANE_SOURCE_DIR "/res/hicolor").string();
    EXPECT_TRUE(std::filesystem::exists(out.Real(below))) << below << " is not generated";
  }
}

TEST(ThemeIconTest, GeneratorFailsWhenItCannotWrite) {
  TempTree out;
  std::filesystem::path blocker = out.Real("file");
  { std::ofstream(blocker) << "x"; }  // a file where the output folder should be
  EXPECT_EQ(RunProgram({TOLVANE_ICON_GEN, blocker.string()}), 1);
}

}  // namespace
