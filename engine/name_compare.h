// The name comparison: an entry's name against the typed text, without regard to case.
//
// Names are UTF-8 bytes. Each side is read one character at a time:
//   ASCII byte                  A-Z fold to a-z, then compared
//   well-formed UTF-8 sequence  decoded whole (platform/utf8/utf8_decode.h: no overlong
//                               form, surrogate or code above U+10FFFF), compared in its
//                               simple upper-case form
//                               (ICU's u_toupper: the same in every process, whatever
//                               its locale or the locale files the machine has)
//   any other byte              compared exactly, byte for byte
// Characters of different kinds never match, and the names are equal only when both end
// together. A trail byte is never compared or folded on its own.
#pragma once

#include <string_view>

// True when the zero-terminated entry name `name` equals `target` under the rules above.
bool NamesMatch(const char* name, std::string_view target);
