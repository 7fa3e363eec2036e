// tolvane_icon_gen: draws the program's icon and writes it in the forms the program ships.
//
//   palette        the 256 colours every image shares
//   indexed_image  one picture: palette entries and a transparency mask
//   shapes         rectangles, discs, rings and thick lines to draw with
//   icon_art       the two pictures, 16 x 16 and 32 x 32
//   ico_writer     the icon group file (both images, 8 bits per pixel, with masks)
//   png_writer     one image as an RGBA PNG for the desktop's icon theme
//
// Usage: tolvane_icon_gen OUTDIR
// writes OUTDIR/tolvane.ico, OUTDIR/hicolor/16x16/apps/tolvane.png and
// OUTDIR/hicolor/32x32/apps/tolvane.png. The output depends on nothing but this code, so
// the files committed under res/ are this program's output for OUTDIR = res.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/icon/icon_art.h"
#include "tools/icon/ico_writer.h"
#include "tools/icon/png_writer.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tolvane_icon_gen OUTDIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  const IndexedImage small = DrawSmallIcon();
  const IndexedImage large = DrawLargeIcon();
  const auto& palette = IconPalette();
  bool ok = WriteFile(dir / "tolvane.ico", EncodeIco({&small, &large}, palette));
  ok = WriteFile(dir / "hicolor/16x16/apps/tolvane.png", EncodePng(small, palette)) && ok;
  ok = WriteFile(dir / "hicolor/32x32/apps/tolvane.png", EncodePng(large, palette)) && ok;
  return ok ? 0 : 1;
}
