// The shown form of a name: the text a person reads in place of a name's bytes, where
// nothing in the name can hide, move or break the text around it.
//
//   bytes of the name                    shown as
//   a character of the set below         <U+XXXX>, its code point in four upper-case hex
//                                        digits: a tab is <U+0009>
//   a byte that starts no well-formed    <0xHH>, the byte in upper-case hex: a Latin-1
//   UTF-8 character (utf8_decode.h)      é on a UTF-8 system is <0xE9>
//   a '<' that starts "<U+" or "<0x"     <U+003C>, so a name cannot pass its own text for
//                                        an escape: "<U+000A>" shows as <U+003C>U+000A>
//   every other character                itself
//
// The set written as <U+XXXX>:
//   C0 controls U+0000..U+001F, DEL U+007F, C1 controls U+0080..U+009F
//                                        (a tab shows as a gap, a newline breaks the line)
//   U+2028 LINE SEPARATOR, U+2029 PARAGRAPH SEPARATOR       (they break the line too)
//   U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069  (bidirectional controls:
//                                        they reorder what is shown around them)
//   U+200B ZERO WIDTH SPACE, U+FEFF ZERO WIDTH NO-BREAK SPACE (invisible; U+200B is also
//                                        the mark the window layer wraps long text at)
//
// The form has no backslash, which would read as a path separator, and it reads back to
// the bytes without doubt: every '<' that starts "<U+" or "<0x" in the shown form opens
// an escape. It changes only what is shown: the name acted on, copied or quoted keeps its
// bytes.
#pragma once

#include <string>
#include <string_view>

// `bytes` in the shown form above, as UTF-8.
std::string ShownText(std::string_view bytes);
