// The UTF-8 table: byte sequences that are and are not one well-formed character, shared
// by the tests of everything that decodes through the one decoder (platform/utf8): the
// decoder itself, the name comparison and the shell quoting.
//
// A malformed row's `twin` is the row under the same disguise with the other letter case:
// a decoder that took the disguise for a character would fold the two together, so the
// name comparison must keep them apart (byte for byte, they differ).
#pragma once

#include <string>

#include "tests/support/row_label.h"

inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;  // `code` of a malformed row

struct Utf8Case {
  const char* label;  // row name
  std::string bytes;  // the sequence, alone
  char32_t    code;   // the character it is, or kNoCharacter
  std::string twin;   // well-formed: its other letter case; malformed: the same disguise
                      // of the other case; empty: no letter case
};
TOLVANE_ROW_PRINTS_ITS_LABEL(Utf8Case)

inline const Utf8Case kUtf8Cases[] = {
    // well-formed, at each bound of each length
    {"one byte", "A", 0x41, "a"},
    {"one byte most", "\x7F", 0x7F, ""},
    {"two bytes least", "\xC2\x80", 0x80, ""},
    {"two bytes with case", "\xC3\x89", 0xC9, "\xC3\xA9"},                        // É / é
    {"two bytes most", "\xDF\xBF", 0x7FF, ""},
    {"three bytes least", "\xE0\xA0\x80", 0x800, ""},
    {"three bytes with case", "\xE2\xB1\xA5", 0x2C65, "\xC8\xBA"},                // ⱥ / Ⱥ
    {"three bytes below the surrogates", "\xED\x9F\xBF", 0xD7FF, ""},
    {"three bytes above the surrogates", "\xEE\x80\x80", 0xE000, ""},
    {"three bytes most", "\xEF\xBF\xBF", 0xFFFF, ""},
    {"four bytes least", "\xF0\x90\x80\x80", 0x10000, ""},
    {"four bytes with case", "\xF0\x90\x90\x80", 0x10400, "\xF0\x90\x90\xA8"},   // 𐐀 / 𐐨
    {"four bytes most", "\xF4\x8F\xBF\xBF", 0x10FFFF, ""},
    // overlong forms: a character written with more bytes than it takes
    {"overlong two bytes of A", "\xC1\x81", kNoCharacter, "\xC1\xA1"},
    {"overlong two bytes of zero", "\xC0\x80", kNoCharacter, ""},
    {"overlong three bytes of A", "\xE0\x81\x81", kNoCharacter, "\xE0\x81\xA1"},
    {"overlong three bytes of E acute", "\xE0\x83\x89", kNoCharacter, "\xE0\x83\xA9"},
    {"overlong three bytes most", "\xE0\x9F\xBF", kNoCharacter, ""},
    {"overlong four bytes of A", "\xF0\x80\x81\x81", kNoCharacter, "\xF0\x80\x81\xA1"},
    {"overlong four bytes of a with stroke", "\xF0\x82\xB1\xA5", kNoCharacter,
     "\xF0\x80\x88\xBA"},                                                          // ⱥ / Ⱥ
    {"overlong four bytes most", "\xF0\x8F\xBF\xBF", kNoCharacter, ""},
    // surrogates, which UTF-8 never holds
    {"surrogate least", "\xED\xA0\x80", kNoCharacter, ""},
    {"surrogate most", "\xED\xBF\xBF", kNoCharacter, ""},
    // beyond U+10FFFF
    {"out of range least", "\xF4\x90\x80\x80", kNoCharacter, ""},
    {"out of range lead F5", "\xF5\x80\x80\x80", kNoCharacter, ""},
    {"lead FF", "\xFF", kNoCharacter, ""},
    // stray trail bytes
    {"trail byte least", "\x80", kNoCharacter, ""},
    {"trail byte most", "\xBF", kNoCharacter, ""},
    // cut short, by the end or by a byte that is no trail
    {"truncated two bytes", "\xC3", kNoCharacter, ""},
    {"truncated three bytes", "\xE2\x82", kNoCharacter, ""},
    {"truncated four bytes", "\xF0\x9F\x98", kNoCharacter, ""},
    {"cut by a dot", "\xC3\x2E", kNoCharacter, "\xC3\x0E"},  // read as î / Î when unchecked
    {"cut by a lead", "\xE2\xC3\xA9", kNoCharacter, ""},
};
