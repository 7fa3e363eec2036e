// The UTF-8 decoder: each row of the UTF-8 table decodes to its character, or to none,
// reading only the bytes it needs and none past the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/utf8/utf8_decode.h"
#include "tests/support/row_label.h"
#include "tests/support/utf8_cases.h"

namespace {

class Utf8Decode : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, GivesTheRowsCharacterOrNone) {
  const Utf8Case& k = GetParam();
  const bool wellFormed = k.code != kNoCharacter;
  // alone, and followed by more text: the character takes its own bytes only
  for (const std::string& bytes : {k.bytes, k.bytes + "x", k.bytes + "\xC3\xA9"}) {
    const Utf8Char c = DecodeUtf8(bytes);
    EXPECT_EQ(c.length, wellFormed ? k.bytes.size() : 0u) << "followed by " << bytes.size() - k.bytes.size();
    EXPECT_EQ(c.code, wellFormed ? k.code : 0u);
  }
  // every shorter part of a well-formed sequence is cut short: no character
  for (std::size_t n = wellFormed ? 1 : k.bytes.size(); n < k.bytes.size(); ++n) {
    // in a heap block of exactly those bytes, so a read past them is an ASan error
    const std::unique_ptr<char[]> cut(new char[n]);
    k.bytes.copy(cut.get(), n);
    EXPECT_EQ(DecodeUtf8(std::string_view(cut.get(), n)).length, 0u) << n << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, Utf8Decode, testing::ValuesIn(kUtf8Cases), RowLabel());

TEST(Utf8DecodeEdges, EmptyBytesStartNoCharacter) {
  EXPECT_EQ(DecodeUtf8(std::string_view()).length, 0u);
  EXPECT_EQ(DecodeUtf8(std::string_view("\0", 1)).length, 1u);  // a zero is a character
}

}  // namespace
