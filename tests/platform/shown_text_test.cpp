// The shown form of a name: which characters and bytes show as escapes, in which form, and
// that everything else, letters of any script included, shows as itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8/shown_text.h"
#include "tests/support/row_label.h"

namespace {

struct ShownCase {
  const char* label;
  std::string bytes;  // the name
  const char* shown;  // how it shows
};
TOLVANE_ROW_PRINTS_ITS_LABEL(ShownCase)

const ShownCase kShownCases[] = {
    // as it is
    {"plain path", "C:\\Work\\Plan.txt", "C:\\Work\\Plan.txt"},
    {"empty", "", ""},
    {"letters of other scripts", "Gr\xC3\xBC\xC3\x9F" "e \xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD",
     "Gr\xC3\xBC\xC3\x9F" "e \xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD"},              // Grüße план
    {"right-to-left letters", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    {"emoji with a joiner", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB",
     "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"},                           // ZWJ kept
    {"no-break space", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
    {"angle bracket alone", "a<b>c", "a<b>c"},
    {"angle bracket and U", "<U-1><U><0>", "<U-1><U><0>"},
    // C0 controls, DEL, C1 controls
    {"tab", "a\tb", "a<U+0009>b"},
    {"newline", "Plan.txt\n Are you sure?", "Plan.txt<U+000A> Are you sure?"},
    {"carriage return", "a\rb", "a<U+000D>b"},
    {"escape", "a\x1b[31mb", "a<U+001B>[31mb"},
    {"first control", std::string("a\x01", 2), "a<U+0001>"},
    {"last control", "a\x1f", "a<U+001F>"},
    {"delete", "a\x7f" "b", "a<U+007F>b"},
    {"first C1 control", "a\xC2\x80", "a<U+0080>"},
    {"next line", "a\xC2\x85" "b", "a<U+0085>b"},
    {"last C1 control", "a\xC2\x9F", "a<U+009F>"},
    // separators, bidirectional and invisible controls
    {"line separator", "a\xE2\x80\xA8" "b", "a<U+2028>b"},
    {"paragraph separator", "a\xE2\x80\xA9" "b", "a<U+2029>b"},
    {"arabic letter mark", "a\xD8\x9C", "a<U+061C>"},
    {"left-to-right mark", "a\xE2\x80\x8E", "a<U+200E>"},
    {"right-to-left mark", "a\xE2\x80\x8F", "a<U+200F>"},
    {"left-to-right embedding", "a\xE2\x80\xAA", "a<U+202A>"},
    {"right-to-left override", "Plan\xE2\x80\xAEtxt.exe", "Plan<U+202E>txt.exe"},
    {"left-to-right isolate", "a\xE2\x81\xA6", "a<U+2066>"},
    {"pop directional isolate", "a\xE2\x81\xA9", "a<U+2069>"},
    {"zero width space", "a\xE2\x80\x8B" "b", "a<U+200B>b"},
    {"byte order mark", "\xEF\xBB\xBFPlan.txt", "<U+FEFF>Plan.txt"},
    {"next to the set", "a\xE2\x80\xAF\xE2\x81\xAA", "a\xE2\x80\xAF\xE2\x81\xAA"},  // U+202F, U+206A
    // bytes that are not UTF-8
    {"latin-1 byte", "Caf\xE9", "Caf<0xE9>"},
    {"low hex digits", "a\x80\x0F", "a<0x80><U+000F>"},
    {"overlong", "\xE0\x81\x81", "<0xE0><0x81><0x81>"},
    {"surrogate", "\xED\xA0\x80", "<0xED><0xA0><0x80>"},
    {"cut at the end", "ab\xE2\x82", "ab<0xE2><0x82>"},
    {"cut by a letter", "\xC3" "A", "<0xC3>A"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "<0xF4><0x90><0x80><0x80>"},
    {"four bytes kept", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    // a name's own text that would read as an escape
    {"literal code escape", "a<U+000A>b", "a<U+003C>U+000A>b"},
    {"literal byte escape", "a<0xE9>", "a<U+003C>0xE9>"},
    {"literal opener at the end", "a<U+", "a<U+003C>U+"},
    {"escaped opener of itself", "<U+003C>", "<U+003C>U+003C>"},
};

class ShownTextTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, ShowsTheNameWithItsEscapes) {
  const ShownCase& k = GetParam();
  EXPECT_EQ(ShownText(k.bytes), k.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownTextTest, testing::ValuesIn(kShownCases), RowLabel());

}  // namespace
