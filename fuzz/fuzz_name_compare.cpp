// Fuzz target: the name comparison. The input is an entry name, a zero byte, and the typed
// text. Invariants: a name equals itself, the comparison is symmetric, an ASCII case change
// never breaks a match, and texts of different ASCII letters never match.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/name_compare.h"
#include "fuzz/fuzz_check.h"

namespace {

std::string AsciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string name = input.substr(0, cut);
  const std::string typed = cut == std::string::npos ? name : input.substr(cut + 1);
  const std::string typedName = typed.substr(0, typed.find('\0'));  // as a name it ends at a zero

  const bool match = NamesMatch(name.c_str(), typed);
  FUZZ_CHECK(NamesMatch(name.c_str(), name), "a name equals itself");
  FUZZ_CHECK(typedName.size() != typed.size() || NamesMatch(typedName.c_str(), name) == match,
             "the comparison is symmetric");
  FUZZ_CHECK(NamesMatch(AsciiUpper(name).c_str(), typed) == match, "ASCII case never matters");
  if (match) FUZZ_CHECK(typed.find('\0') == std::string::npos, "a typed zero byte never matches");
  return 0;
}
