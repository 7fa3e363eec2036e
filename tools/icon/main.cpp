// tolvane_icon_gen: draws the program's icon and writes it in the forms the program ships.
//
//   palette        the 256 colours every image shares
//   shapes         rectangles, discs, rings and thick lines, asked point by point
//   drawing        a picture as shapes painted bottom first
//   icon_art       the two pictures, 16 x 16 and 32 x 32, as drawings
//   rasterizer     a drawing at its own size (indexed) or at any other (smoothed RGBA)
//   indexed_image  one picture: palette entries and a transparency mask
//   rgba_image     one picture as RGBA pixels
//   ico_writer     the icon group file (both images, 8 bits per pixel, with masks)
//   png_writer     one RGBA image as a PNG for the desktop's icon theme
//
// Usage: tolvane_icon_gen OUTDIR
// writes OUTDIR/tolvane.ico (the two pictures at their own sizes) and, for every size of
// kThemeSizes, OUTDIR/hicolor/NxN/apps/org.example.Tolvane.png. The theme's 16 and 32
// pixel icons are the group's two images; the other sizes are the small picture (below
// 32) or the large one scaled. The output depends on nothing but this code, so the files
// committed under res/ are this program's output for OUTDIR = res.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_art.h"
#include "tools/icon/png_writer.h"
#include "tools/icon/rasterizer.h"

namespace {

namespace fs = std::filesystem;

// Sizes of the theme icons, in pixels.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The theme icon's name: the desktop entry's, so the entry's Icon key finds it.
constexpr const char* kThemeIconName = "org.example.Tolvane.png";

// Writes bytes to path, creating its folders; false with a message on failure.
bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "tolvane_icon_gen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// The theme icon of size pixels: a picture at its own size as it is, else scaled.
RgbaImage ThemeIcon(int size, const Drawing& small, const Drawing& large,
                    const std::array<Rgb, 256>& palette) {
  const Drawing& art = size < large.m_size ? small : large;
  if (size == art.m_size) return ToRgba(Rasterize(art), palette);
  return RenderScaled(art, palette, size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tolvane_icon_gen OUTDIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  const Drawing small = SmallIcon(), large = LargeIcon();
  const auto& palette = IconPalette();
  const IndexedImage smallImage = Rasterize(small), largeImage = Rasterize(large);
  bool ok = WriteFile(dir / "tolvane.ico", EncodeIco({&smallImage, &largeImage}, palette));
  for (int size : kThemeSizes) {
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    ok = WriteFile(dir / "hicolor" / folder / "apps" / kThemeIconName,
                   EncodePng(ThemeIcon(size, small, large, palette))) && ok;
  }
  return ok ? 0 : 1;
}
