// Shell quoting of the row menu's Linux paths: each row's expected text is what
// `LC_ALL=C.UTF-8 ls --quoting-style=shell-escape -d` prints for that path, except where
// that ls writes a form that reads back as other bytes; every row's text also reads back
// through bash as the path's own bytes.
#include <gtest/gtest.h>

#include <string>

#include "results/shell_quote.h"
#include "tests/support/pasted_into_bash.h"
#include "tests/support/row_label.h"
#include "tests/support/utf8_cases.h"

namespace {

struct QuoteCase {
  const char* label;
  std::string path;    // the Linux path, bytes
  const char* quoted;  // the clipboard text
};
TOLVANE_ROW_PRINTS_ITS_LABEL(QuoteCase)

const QuoteCase kQuoteCases[] = {
    {"plain", "/home/ann/Plan.txt", "/home/ann/Plan.txt"},
    {"safe punctuation", "/a/b-c_d.e,f:g@h%i+j]k{l}m", "/a/b-c_d.e,f:g@h%i+j]k{l}m"},
    {"space", "/home/ann/my plan.txt", "'/home/ann/my plan.txt'"},
    {"quote and space", "/home/ann/Ann's plan.txt", "\"/home/ann/Ann's plan.txt\""},
    {"quote and dollar", "/x/it's $HOME", "'/x/it'\\''s $HOME'"},
    {"double quote", "/x/say \"hi\"", "'/x/say \"hi\"'"},
    {"backslash", "/x/a\\b", "'/x/a\\b'"},
    {"not UTF-8", "/x/a\xff" "b.txt", "'/x/a'$'\\377''b.txt'"},
    {"not UTF-8 at the end", "/x/a\xfe\xff", "'/x/a'$'\\376\\377'"},
    {"cut UTF-8 sequence", "/x/a\xc3", "'/x/a'$'\\303'"},
    {"overlong slash", "/x/\xc0\xaf", "'/x/'$'\\300\\257'"},
    {"newline and tab", "/x/a\nb\tc", "'/x/a'$'\\n''b'$'\\t''c'"},
    {"escape control", "/x/\x1b[1m", "'/x/'$'\\033''[1m'"},
    {"C1 control", "/x/a\xc2\x80" "b", "'/x/a'$'\\302\\200''b'"},
    {"UTF-8 letters", "/x/Grüße", "/x/Grüße"},
    {"tilde first", "~ann/x", "'~ann/x'"},
    {"tilde inside", "/x/a~b", "/x/a~b"},
    {"hash first", "#x", "'#x'"},
    {"equals", "/x/a=b", "'/x/a=b'"},
    {"empty", "", "''"},
    // coreutils 9.1 prints '\377'\'''$'\377' here, which reads back as a backslash
    {"quote between bytes", "\xff'\xff", "''$'\\377'\\'''$'\\377'"},
};

class ShellQuote : public testing::TestWithParam<QuoteCase> {};

TEST_P(ShellQuote, GivesTheTextLsGivesAndBashReadsBackTheSameBytes) {
  const QuoteCase& k = GetParam();
  const std::string quoted = ShellQuoted(k.path);
  EXPECT_EQ(quoted, k.quoted);
  EXPECT_EQ(PastedIntoBash(quoted), k.path);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShellQuote, testing::ValuesIn(kQuoteCases), RowLabel());

// ---- the UTF-8 table (tests/support/utf8_cases.h)

// A byte as $'...' writes it in octal.
std::string Octal(unsigned char c) {
  return {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)), char('0' + (c & 7))};
}

class ShellQuoteUtf8 : public testing::TestWithParam<Utf8Case> {};

// A printable character stays as it is; a control character and the first byte of a
// malformed sequence go into $'...'; and bash reads every form back as the same bytes.
TEST_P(ShellQuoteUtf8, KeepsPrintableCharactersAndEscapesOtherBytes) {
  const Utf8Case& k = GetParam();
  const std::string path = "/x/" + k.bytes;
  const std::string quoted = ShellQuoted(path);
  const bool control = k.code < 0x20 || (k.code >= 0x7F && k.code <= 0x9F);
  if (k.code == kNoCharacter) {
    EXPECT_EQ(quoted.rfind("'/x/'$'" + Octal(static_cast<unsigned char>(k.bytes[0])), 0), 0u)
        << quoted;
  } else if (control) {
    EXPECT_NE(quoted.find("$'\\"), std::string::npos) << quoted;
  } else {
    EXPECT_EQ(quoted, path);
  }
  EXPECT_EQ(PastedIntoBash(quoted), path);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShellQuoteUtf8, testing::ValuesIn(kUtf8Cases), RowLabel());

}  // namespace
