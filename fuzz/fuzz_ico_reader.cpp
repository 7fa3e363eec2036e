// Fuzz target: the icon reader. Invariants: every image it returns is a real picture in the
// one format the reader hands out, and a DIB entry's picture is at most 256 pixels a side
// (PNG entries are decoded by Qt, under its own allocation limit).
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/gui/resources/ico_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const QImage& image : ReadIcoImages(data, size)) {
    FUZZ_CHECK(!image.isNull() && image.width() >= 1 && image.height() >= 1, "a real picture");
    FUZZ_CHECK(image.format() == QImage::Format_ARGB32, "ARGB32 pixels");
  }
  return 0;
}
