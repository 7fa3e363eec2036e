// Translation of drive paths: what names a place below a drive root, and what names nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/fs/drives/drive_path.h"
#include "tests/support/row_label.h"

namespace {

struct PathCase {
  const char* name;      // the case
  std::string path;      // the drive path given
  bool        valid;     // whether it names a place
  char        letter;    // the drive, when valid
  std::string relative;  // the relative Linux path, when valid
};

TOLVANE_ROW_PRINTS_ITS_LABEL(PathCase)

class DrivePathTable : public testing::TestWithParam<PathCase> {};

TEST_P(DrivePathTable, Translates) {
  const PathCase& c = GetParam();
  DrivePath parsed;
  ASSERT_EQ(ParseDrivePath(c.path.c_str(), &parsed), c.valid);
  if (!c.valid) return;
  EXPECT_EQ(parsed.letter, c.letter);
  EXPECT_EQ(parsed.relative, c.relative);
}

const std::string k259 = "C:\\" + std::string(256, 'n');  // 259 bytes: fits with its zero
const std::string k260 = k259 + "n";                      // no room for the terminator

const PathCase kPaths[] = {
    {"Root", "C:\\", true, 'C', ""},
    {"Nested", "C:\\Work\\Plan.txt", true, 'C', "Work/Plan.txt"},
    {"LowerCaseLetter", "d:\\a", true, 'D', "a"},
    {"BytesKept", "C:\\-rf\\x\n\xff", true, 'C', "-rf/x\n\xff"},
    {"DotsInsideNames", "C:\\...\\.a\\..b", true, 'C', ".../.a/..b"},
    {"LongestThatFits", k259, true, 'C', std::string(256, 'n')},
    {"TooLong", k260, false, 0, ""},
    {"DotDot", "C:\\a\\..\\b", false, 0, ""},
    {"Dot", "C:\\.\\a", false, 0, ""},
    {"EmptyComponent", "C:\\a\\\\b", false, 0, ""},
    {"TrailingBackslash", "C:\\a\\", false, 0, ""},
    {"NoBackslashAfterColon", "C:a", false, 0, ""},
    {"LetterOnly", "C:", false, 0, ""},
    {"SlashSeparator", "C:/a", false, 0, ""},
    {"SlashInsideComponent", "C:\\a/b", false, 0, ""},
    {"NotALetter", "1:\\a", false, 0, ""},
    {"Empty", "", false, 0, ""},
    {"AbsoluteLinuxPath", "/etc/passwd", false, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Paths, DrivePathTable, testing::ValuesIn(kPaths),
                         RowLabel());

TEST(DrivePath, ParentAndName) {
  DrivePath parsed;
  ASSERT_TRUE(ParseDrivePath("C:\\a\\b\\c.txt", &parsed));
  EXPECT_EQ(ParentOf(parsed), "a/b");
  EXPECT_EQ(NameOf(parsed), "c.txt");
  ASSERT_TRUE(ParseDrivePath("C:\\top", &parsed));
  EXPECT_EQ(ParentOf(parsed), "");
  EXPECT_EQ(NameOf(parsed), "top");
}

TEST(DrivePath, UnterminatedBufferIsReadNoFurtherThanMaxPath) {
  char full[MAX_PATH];
  full[0] = 'C';
  full[1] = ':';
  full[2] = '\\';
  for (int i = 3; i < MAX_PATH; ++i) full[i] = 'x';  // no terminator anywhere
  DrivePath parsed;
  EXPECT_FALSE(ParseDrivePath(static_cast<LPCSTR>(full), &parsed));
  EXPECT_FALSE(ParseDrivePath(static_cast<LPCSTR>(nullptr), &parsed));
}

}  // namespace
