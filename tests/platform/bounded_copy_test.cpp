// CopyBounded: what lands in the caller's buffer, and what is never written.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/bounded_copy.h"
#include "tests/support/row_label.h"

namespace {

constexpr char kGuard = '#';  // fills the buffer before each copy
constexpr int kRoom = 8;      // bytes of the buffer, guard bytes after it

struct CopyCase {
  const char* label;
  const char* text;      // nullptr: a null text
  int size;              // the size the caller gives
  const char* expected;  // the buffer's text after the copy; nullptr: nothing written
  int copied;            // the result
};
TOLVANE_ROW_PRINTS_ITS_LABEL(CopyCase)

const CopyCase kCases[] = {
    {"SizeZeroWritesNothing", "plan", 0, nullptr, 0},
    {"NegativeSizeWritesNothing", "plan", -1, nullptr, 0},
    {"SizeOneHoldsOnlyTheZero", "plan", 1, "", 0},
    {"ExactFitWithItsZero", "plan", 5, "plan", 4},
    {"OneShortCutsTheLastByte", "plan", 4, "pla", 3},
    {"RoomToSpare", "plan", kRoom, "plan", 4},
    {"LongerTextIsCut", "plan.txt and more", kRoom, "plan.tx", 7},
    {"EmptyText", "", kRoom, "", 0},
    {"NullTextIsEmpty", nullptr, kRoom, "", 0},
};

class CopyBoundedTest : public testing::TestWithParam<CopyCase> {
 protected:
  // A buffer of kRoom bytes and as many guard bytes behind it, all guard bytes.
  std::string m_buffer = std::string(2 * kRoom, kGuard);

  // What the copy left: the text up to its zero, nothing when the first byte is a guard.
  void ExpectBuffer(const CopyCase& c) const {
    if (c.expected == nullptr) {
      EXPECT_EQ(m_buffer, std::string(2 * kRoom, kGuard));
      return;
    }
    const std::size_t zero = m_buffer.find('\0');
    ASSERT_NE(zero, std::string::npos) << "no terminating zero";
    EXPECT_EQ(m_buffer.substr(0, zero), c.expected);
    EXPECT_LT(int(zero), c.size) << "the zero is outside the caller's size";
    EXPECT_EQ(m_buffer.substr(zero + 1), std::string(2 * kRoom - zero - 1, kGuard))
        << "bytes after the zero were written";
  }
};

TEST_P(CopyBoundedTest, ZeroTerminatedText) {
  const CopyCase& c = GetParam();
  EXPECT_EQ(CopyBounded(c.text, m_buffer.data(), c.size), c.copied);
  ExpectBuffer(c);
}

TEST_P(CopyBoundedTest, TextWithItsLength) {
  const CopyCase& c = GetParam();
  const std::string text = c.text ? c.text : "";
  EXPECT_EQ(CopyBounded(std::string_view(text), m_buffer.data(), c.size), c.copied);
  ExpectBuffer(c);
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyBoundedTest, testing::ValuesIn(kCases), RowLabel());

TEST(CopyBounded, NullBufferIsLeftAlone) {
  EXPECT_EQ(CopyBounded("plan", nullptr, kRoom), 0);
  EXPECT_EQ(CopyBounded(std::string_view("plan"), nullptr, kRoom), 0);
}

TEST(CopyBounded, UnterminatedTextIsReadNoFurtherThanTheBufferHolds) {
  // four bytes and no zero: a read past them would be reported by AddressSanitizer
  const char bytes[4] = {'p', 'l', 'a', 'n'};
  char buffer[4];
  EXPECT_EQ(CopyBounded(bytes, buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer), "pla");
}

TEST(CopyBounded, BytesAfterAZeroInsideTheTextAreCopiedWithItsLength) {
  // a text with its length is copied whole, a zero inside it included
  char buffer[kRoom];
  EXPECT_EQ(CopyBounded(std::string_view("a\0b", 3), buffer, kRoom), 3);
  EXPECT_EQ(std::string(buffer, 3), std::string("a\0b", 3));
  EXPECT_EQ(buffer[3], '\0');
}

}  // namespace
