// Fuzz target: the UTF-8 decoder and the shown form of a name. The input is a name's bytes.
// Invariants: a decoded character is the one well-formed encoding of its code point (no
// overlong form, no surrogate, nothing above U+10FFFF); the shown form is well-formed
// UTF-8 that holds none of the characters it escapes; and it reads back as the name.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/utf8/shown_text.h"
#include "platform/utf8/utf8_decode.h"

namespace {

// The shortest UTF-8 encoding of `code`.
std::string Encoded(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
  return out;
}

// The hex number of `digits` upper-case digits at the front of `text`, or -1.
long Hex(std::string_view text, std::size_t digits) {
  if (text.size() < digits) return -1;
  long value = 0;
  for (std::size_t k = 0; k < digits; ++k) {
    const char c = text[k];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// The bytes a shown form stands for: every "<U+XXXX>" a character, every "<0xHH>" a byte.
std::string ReadBack(std::string_view shown) {
  std::string out;
  while (!shown.empty()) {
    const bool code = shown.substr(0, 3) == "<U+";
    const bool byte = shown.substr(0, 3) == "<0x";
    if (code || byte) {
      const std::size_t digits = code ? 4 : 2;
      const long value = Hex(shown.substr(3), digits);
      FUZZ_CHECK(value >= 0 && shown.substr(3 + digits, 1) == ">", "an escape is whole");
      out += code ? Encoded(char32_t(value)) : std::string(1, char(value));
      shown.remove_prefix(3 + digits + 1);
      continue;
    }
    out += shown[0];
    shown.remove_prefix(1);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);

  // the decoder, at every offset
  for (std::size_t i = 0; i < name.size(); ++i) {
    const Utf8Char c = DecodeUtf8(name.substr(i));
    if (c.length == 0) continue;
    FUZZ_CHECK(c.code <= 0x10FFFF && (c.code < 0xD800 || c.code > 0xDFFF), "a character's code is a scalar value");
    FUZZ_CHECK(Encoded(c.code) == name.substr(i, c.length), "a character is its one encoding");
  }

  // the shown form
  const std::string shown = ShownText(name);
  for (std::string_view rest = shown; !rest.empty();) {
    const Utf8Char c = DecodeUtf8(rest);
    FUZZ_CHECK(c.length != 0, "the shown form is well-formed UTF-8");
    FUZZ_CHECK(c.code >= 0x20 && c.code != 0x7F && !(c.code >= 0x80 && c.code <= 0x9F) &&
                   c.code != 0x2028 && c.code != 0x2029 && !(c.code >= 0x202A && c.code <= 0x202E) &&
                   !(c.code >= 0x2066 && c.code <= 0x2069) && c.code != 0x061C && c.code != 0x200E &&
                   c.code != 0x200F && c.code != 0x200B && c.code != 0xFEFF,
               "the shown form holds no control");
    rest.remove_prefix(c.length);
  }
  FUZZ_CHECK(ReadBack(shown) == name, "the shown form reads back as the name");
  return 0;
}
