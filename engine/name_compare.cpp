// The name comparison: an ASCII loop, with UTF-8 decoding only where a byte is above 0x7F
// and ICU's simple case mapping for the decoded characters.
#include "engine/name_compare.h"

#include <cstdint>
#include <cstring>

#include <unicode/uchar.h>

namespace {

using Byte = unsigned char;

// The simple upper-case form of `cp`, from ICU's own Unicode data (built into the
// library, never the locale files of the machine, so every process folds alike).
inline char32_t Upper(char32_t cp) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp))); }

// A-Z to a-z; every other byte as it is.
inline unsigned FoldAscii(unsigned c) { return c | (((c - 'A') < 26u) << 5); }

inline bool IsTrail(const Byte* p, const Byte* end, unsigned lo = 0x80, unsigned hi = 0xBF) {
  return p < end && *p >= lo && *p <= hi;
}

// Decodes the well-formed UTF-8 sequence at `p` (lead byte above 0x7F), reading no byte at
// or after `end`. Returns its length (2 to 4) and sets `cp`, or 0 when it is malformed.
int DecodeUtf8(const Byte* p, const Byte* end, char32_t& cp) {
  Byte b0 = p[0];
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (!IsTrail(p + 1, end)) return 0;
    cp = (char32_t{b0} & 0x1F) << 6 | (p[1] & 0x3F);
    return 2;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
    unsigned hi = b0 == 0xED ? 0x9F : 0xBF;  // no surrogates
    if (!IsTrail(p + 1, end, lo, hi) || !IsTrail(p + 2, end)) return 0;
    cp = (char32_t{b0} & 0x0F) << 12 | (char32_t{p[1]} & 0x3F) << 6 | (p[2] & 0x3F);
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;  // no overlong forms
    unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    if (!IsTrail(p + 1, end, lo, hi) || !IsTrail(p + 2, end) || !IsTrail(p + 3, end))
      return 0;
    cp = (char32_t{b0} & 0x07) << 18 | (char32_t{p[1]} & 0x3F) << 12 |
         (char32_t{p[2]} & 0x3F) << 6 | (p[3] & 0x3F);
    return 4;
  }
  return 0;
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
    char32_t cpa = 0;
    char32_t cpb = 0;
    int      la  = DecodeUtf8(a, NameBound(a), cpa);
    int      lb  = DecodeUtf8(b, bEnd, cpb);
    if (la == 0 && lb == 0) {
      if (ca != cb) return false;
      ++a;
      ++b;
      continue;
    }
    if (la == 0 || lb == 0) return false;
    if (cpa != cpb && Upper(cpa) != Upper(cpb)) return false;
    a += la;
    b += lb;
  }
}
