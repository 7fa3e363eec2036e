// The shown form of a name: one decoded character at a time, each kept or escaped.
#include "platform/utf8/shown_text.h"

#include "platform/utf8/utf8_decode.h"

namespace {

// A character that is written as <U+XXXX>.
bool Escaped(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) ||  // C0, DEL, C1
         code == 0x2028 || code == 0x2029 ||                // line and paragraph separators
         code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||  // bidi
         code == 0x200B || code == 0xFEFF;                  // invisible
}

// A '<' here would open an escape in the shown form.
bool OpensEscape(std::string_view rest) {
  return rest.substr(0, 3) == "<U+" || rest.substr(0, 3) == "<0x";
}

// `value` in `digits` upper-case hex digits (every escaped code is below U+10000).
void AppendHex(std::string& out, char32_t value, int digits) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (int k = digits - 1; k >= 0; --k) out += kDigits[(value >> (4 * k)) & 0xF];
}

}  // namespace

std::string ShownText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Char c = DecodeUtf8(bytes);
    if (c.length == 0) {
      out += "<0x";
      AppendHex(out, static_cast<unsigned char>(bytes[0]), 2);
      out += '>';
      bytes.remove_prefix(1);
      continue;
    }
    if (Escaped(c.code) || (c.code == '<' && OpensEscape(bytes))) {
      out += "<U+";
      AppendHex(out, c.code, 4);
      out += '>';
    } else {
      out.append(bytes.substr(0, c.length));
    }
    bytes.remove_prefix(c.length);
  }
  return out;
}
