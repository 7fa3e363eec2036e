// The name comparison: ASCII folding, whole UTF-8 characters, malformed bytes exact.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/name_compare.h"
#include "tests/support/row_label.h"

namespace {

struct NameCase {
  const char* label;   // row name
  std::string name;    // entry name (zero-terminated when passed)
  std::string target;  // typed text
  bool        equal;   // expected result
};

// Rows print as their label.
TOLVANE_ROW_PRINTS_ITS_LABEL(NameCase)

class NameCompareTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameCompareTest, ComparesAsExpected) {
  const NameCase& c = GetParam();
  EXPECT_EQ(NamesMatch(c.name.c_str(), c.target), c.equal) << c.label;
}

const NameCase kNameCases[] = {
    // ascii
    {"same", "Plan.txt", "Plan.txt", true},
    {"upper typed", "plan.txt", "PLAN.TXT", true},
    {"mixed both", "PlAn.TxT", "pLaN.tXt", true},
    {"all letters", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true},
    {"name longer", "Plan.txt~", "Plan.txt", false},
    {"target longer", "Plan.tx", "Plan.txt", false},
    {"empty target", "a", "", false},
    {"other letter", "plan.txu", "plan.txt", false},
    {"at and backtick", "@[", "`{", false},  // bytes next to A-Z and a-z do not fold
    {"wildcard literal", "Plan.txt", "*.txt", false},
    {"wildcard named", "*.TXT", "*.txt", true},
    {"question mark", "Plan.txt", "Plan?txt", false},
    {"blanks", "   ", "   ", true},
    {"fewer blanks", "   ", "  ", false},
    {"backslash", "Plan.txt", "Work\\Plan.txt", false},
    {"newline", "a\nB", "A\nb", true},
    {"leading dash", "-RF", "-rf", true},
    {"embedded zero in target", "ab", std::string("ab\0", 3), false},
    // multibyte
    {"umlaut cases", "\xC3\x84" "BC.txt", "\xC3\xA4" "bc.txt", true},      // ÄBC / äbc
    {"greek cases", "\xCE\xB1\xCE\xB2", "\xCE\x91\xCE\x92", true},         // αβ / ΑΒ
    {"different letters", "\xC3\xA4", "\xC3\xB6", false},                  // ä / ö
    {"lengths differ", "\xE2\xB1\xA5", "\xC8\xBA", true},                  // ⱥ (3) / Ⱥ (2)
    {"four bytes", "\xF0\x9F\x98\x80" "a", "\xF0\x9F\x98\x80" "A", true},  // emoji + a / A
    {"no fold to ascii", "\xC5\xBF", "s", false},                          // ſ never meets s
    {"dotless i vs I", "\xC4\xB1", "I", false},                            // ı never meets I
    {"accent vs ascii", "\xC3\xA4", "a", false},
    // malformed
    {"stray byte same", "\xFF.txt", "\xFF.TXT", true},
    {"stray byte differs", "\xFF.txt", "\xFE.txt", false},
    {"lone lead same", "\xC3x", "\xC3X", true},
    {"lone lead vs char", "\xC3x", "\xC3\x84", false},
    {"truncated at end", "ab\xC3", "AB\xC3", true},
    {"truncated vs whole", "ab\xC3", "ab\xC3\x84", false},
    {"overlong exact", "\xC1\x81", "\xC1\x81", true},
    {"overlong not folded", "\xC1\x81", "\xC1\xA1", false},  // no 'A'/'a' under a disguise
    {"overlong vs ascii", "\xC1\x81", "A", false},
    {"surrogate exact", "\xED\xA0\x80", "\xED\xA0\x80", true},
    {"trail byte alone", "\x84", "\xA4", false},
    {"high bytes never fold", "x\xC1", "x\xE1", false},  // 0xC1 / 0xE1 are not 'A' / 'a'
  // trail bytes 0x84 / 0xA4 never fold
    {"trail after ascii", "A\xA4", "a\x84", false},
};

INSTANTIATE_TEST_SUITE_P(Rows, NameCompareTest, testing::ValuesIn(kNameCases),
                         RowLabel());

}  // namespace
