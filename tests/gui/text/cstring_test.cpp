// CString: bytes kept exactly, pieces, joining and the display boundary.
#include <gtest/gtest.h>

#include <QString>

#include "platform/gui/text/cstring.h"

namespace {

// Checks that CString keeps, cuts, joins and compares raw bytes exactly, and that only the
// conversion to display text replaces bytes.
TEST(CStringTest, BytesArePiecesAndComparisonsAreExact) {
  CString path("C:\\Work\\Plan.txt");
  EXPECT_EQ(path.GetLength(), 16);
  EXPECT_EQ(path.Left(2), "C:");
  EXPECT_EQ(path.Right(3), "txt");
  EXPECT_EQ(path.Left(99), path);
  EXPECT_NE(CString("plan.txt"), "Plan.txt");
  EXPECT_EQ(CString("Deleting ") + path + "\n Are you sure?",
            "Deleting C:\\Work\\Plan.txt\n Are you sure?");
  // The explicit length keeps the zero byte and what follows it.
  CString withZero("a\0b", 3);
  EXPECT_EQ(withZero.GetLength(), 3);
}

TEST(CStringTest, DisplayReplacesIllFormedBytesWithoutChangingTheString) {
  // The literal is split because "b" would otherwise be read as part of the hex escape.
  const char raw[] = "a\xff" "b\xc3\xa9";
  CString text(raw);
  QString shown = text.ToDisplayText();
  EXPECT_EQ(shown, QString::fromUtf8("a\xef\xbf\xbd" "b\xc3\xa9"));
  EXPECT_EQ(text, raw) << "showing never changes the bytes";
  EXPECT_EQ(CString::FromDisplayText(QStringLiteral("\u00e9t\u00e9")), "\xc3\xa9t\xc3\xa9");
}

}  // namespace
