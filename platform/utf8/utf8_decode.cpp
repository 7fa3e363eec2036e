// The UTF-8 decoder: the lead byte picks the length and the range its first trail byte
// must fall in; every later trail byte is 80..BF.
#include "platform/utf8/utf8_decode.h"

namespace {

// What a lead byte starts: the bytes of the sequence, the lead's own bits, and the range
// of the first trail byte (which rules out overlong forms, surrogates and codes above
// U+10FFFF).
struct LeadRule {
  std::size_t   length;   // 2 to 4; 0: the byte leads no sequence
  unsigned char bits;     // mask of the code bits in the lead byte
  unsigned char low;      // first trail byte, least
  unsigned char high;     // first trail byte, most
};

LeadRule RuleOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x1F, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0x0F, 0xA0, 0xBF};                  // no overlong forms
  if (lead == 0xED) return {3, 0x0F, 0x80, 0x9F};                  // no surrogates
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x0F, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x07, 0x90, 0xBF};                  // no overlong forms
  if (lead == 0xF4) return {4, 0x07, 0x80, 0x8F};                  // nothing above U+10FFFF
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x07, 0x80, 0xBF};
  return {0, 0, 0, 0};  // a trail byte, C0, C1 or F5..FF
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {lead, 1};
  const LeadRule rule = RuleOf(lead);
  if (rule.length == 0 || bytes.size() < rule.length) return {};
  char32_t code = lead & rule.bits;
  for (std::size_t k = 1; k < rule.length; ++k) {
    const unsigned char trail = static_cast<unsigned char>(bytes[k]);
    const unsigned char low = k == 1 ? rule.low : 0x80;
    const unsigned char high = k == 1 ? rule.high : 0xBF;
    if (trail < low || trail > high) return {};
    code = code << 6 | (trail & 0x3F);
  }
  return {code, rule.length};
}
