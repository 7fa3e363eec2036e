// Fuzz target: the drive-path parser. Invariants: a path it accepts fits MAX_PATH, names an
// upper-case letter and a relative path of non-empty components without ".", ".." or "/"
// inside them, whose last component starts at nameStart; both overloads agree.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/fs/drives/drive_path.h"

namespace {

void CheckRelative(const DrivePath& p) {
  if (p.relative.empty()) {
    FUZZ_CHECK(p.nameStart == 0, "the root's name starts at 0");
    return;
  }
  std::size_t pos = 0;
  std::size_t last = 0;
  for (;;) {
    const std::size_t cut = p.relative.find('/', pos);
    const std::string component = p.relative.substr(pos, cut == std::string::npos ? cut : cut - pos);
    FUZZ_CHECK(!component.empty() && component != "." && component != "..", "usable component");
    last = pos;
    if (cut == std::string::npos) break;
    pos = cut + 1;
  }
  FUZZ_CHECK(p.nameStart == last, "nameStart is the last component");
  FUZZ_CHECK(NameOf(p) == p.relative.substr(last), "NameOf is the last component");
  const std::string parent = ParentOf(p);
  FUZZ_CHECK(parent.empty() ? last == 0 : p.relative.compare(0, parent.size() + 1, parent + "/") == 0,
             "ParentOf is what comes before the last component");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  DrivePath parsed;
  const bool ok = ParseDrivePath(std::string_view(text), &parsed);
  if (ok) {
    FUZZ_CHECK(text.size() < 260, "an accepted path fits MAX_PATH with its terminator");
    FUZZ_CHECK(parsed.letter >= 'A' && parsed.letter <= 'Z', "upper-case letter");
    FUZZ_CHECK(parsed.relative.empty() || parsed.relative[0] != '/', "relative below the root");
    CheckRelative(parsed);
  }
  // the zero-terminated overload reads up to the first zero byte
  DrivePath viaText;
  const bool okText = ParseDrivePath(text.c_str(), &viaText);
  if (text.find('\0') == std::string::npos) {
    FUZZ_CHECK(ok == okText, "both overloads agree");
    FUZZ_CHECK(!ok || (viaText.letter == parsed.letter && viaText.relative == parsed.relative),
               "both overloads give one path");
  }
  return 0;
}
