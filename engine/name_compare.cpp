// The name comparison: an ASCII loop, with UTF-8 decoding only where a byte is above 0x7F
// (the program's one decoder, utf8_decode.h) and ICU's simple case mapping for the decoded
// characters.
#include "engine/name_compare.h"

#include <cstdint>
#include <cstring>

#include <unicode/uchar.h>

#include "platform/utf8/utf8_decode.h"

namespace {

using Byte = unsigned char;

// The simple upper-case form of `cp`, from ICU's own Unicode data (built into the
// library, never the locale files of the machine, so every process folds alike).
inline char32_t Upper(char32_t cp) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp))); }

// A-Z to a-z; every other byte as it is.
inline unsigned FoldAscii(unsigned c) { return c | (((c - 'A') < 26u) << 5); }

// The well-formed UTF-8 character at `p` (lead byte above 0x7F), reading no byte at or
// after `end`: its length (2 to 4) and code point, or length 0 when it is malformed.
inline Utf8Char DecodeAt(const Byte* p, const Byte* end) {
  return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(p), std::size_t(end - p)));
}

// End bound for decoding in a zero-terminated name: its terminator, or 4 bytes on.
inline const Byte* NameBound(const Byte* p) {
  return p + strnlen(reinterpret_cast<const char*>(p), 4);
}

}  // namespace

bool NamesMatch(const char* name, std::string_view target) {
  const Byte* a    = reinterpret_cast<const Byte*>(name);
  const Byte* b    = reinterpret_cast<const Byte*>(target.data());
  const Byte* bEnd = b + target.size();

  for (;;) {
    if (b == bEnd) return *a == 0;
    unsigned ca = *a;
    unsigned cb = *b;
    if (ca == 0) return false;

    // ascii
    if ((ca | cb) < 0x80) {
      if (FoldAscii(ca) != FoldAscii(cb)) return false;
      ++a;
      ++b;
      continue;
    }
    if (ca < 0x80 || cb < 0x80) return false;

    // multibyte or malformed
    const Utf8Char da = DecodeAt(a, NameBound(a));
    const Utf8Char db = DecodeAt(b, bEnd);
    if (da.length == 0 && db.length == 0) {
      if (ca != cb) return false;
      ++a;
      ++b;
      continue;
    }
    if (da.length == 0 || db.length == 0) return false;
    if (da.code != db.code && Upper(da.code) != Upper(db.code)) return false;
    a += da.length;
    b += db.length;
  }
}
