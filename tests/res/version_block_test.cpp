// The version block's fixed part holds the program's values, its version strings agree
// with its numbers, and the template filler that carries them into the desktop files.
// (Its string table is checked with the files that carry it, in desktop_files_test.cpp.)
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "res/desktop/desktop_template.h"
#include "res/version_info.h"

namespace {

// "a, b, c, d" from MS and LS words, as the string table writes versions.
std::string CommaVersion(DWORD ms, DWORD ls) {
  // The high word of each DWORD is the earlier part: MS 0x00010000 with LS 0x00000001 gives "1, 0,
  // 0, 1". The shift needs no mask, since a DWORD is unsigned and has only 16 bits left after it.
  return std::to_string(ms >> 16) + ", " + std::to_string(ms & 0xFFFF) + ", " +
         std::to_string(ls >> 16) + ", " + std::to_string(ls & 0xFFFF);
}

TEST(VersionBlockTest, FixedPartAndTranslation) {
  const VersionBlock& block = TolvaneVersionBlock();
  EXPECT_EQ(DottedVersion(block.fixed.dwFileVersionMS, block.fixed.dwFileVersionLS), "1.0.0.1");
  EXPECT_EQ(DottedVersion(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS),
            "1.0.0.1");
  EXPECT_EQ(block.fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(block.fixed.dwFileFlags, 0u);
  EXPECT_EQ(block.fixed.dwFileOS, VOS__WINDOWS32);
  EXPECT_EQ(block.fixed.dwFileType, VFT_APP);
  EXPECT_EQ(block.fixed.dwFileSubtype, 0u);
  // The key is the translation pair written in hex, language first: 0409 is the language and 04b0
  // is code page 1200. Readers build the key from the pair to find the table, so the three values
  // must change together.
  EXPECT_STREQ(block.stringTableKey, "040904b0");
  EXPECT_EQ(block.translationLanguage, 0x0409);
  EXPECT_EQ(block.translationCodePage, 1200);
}

TEST(VersionBlockTest, VersionStringsAgreeWithTheNumbers) {
  const VersionBlock& block = TolvaneVersionBlock();
  // The expected text is derived from the fixed part, so a version raised only in the numbers or
  // only in the strings fails here.
  EXPECT_EQ(VersionValue(block, "FileVersion"),
            CommaVersion(block.fixed.dwFileVersionMS, block.fixed.dwFileVersionLS));
  EXPECT_EQ(VersionValue(block, "ProductVersion"),
            CommaVersion(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS));
  // 65535 fills a whole word, so a part read with the wrong width or sign would show in the
  // result.
  EXPECT_EQ(DottedVersion(0x00020003, 0x0004FFFF), "2.3.4.65535");  // parts stay apart
}

// A block whose company name needs escaping in both file kinds.
VersionBlock AwkwardBlock() {
  // This is a copy, so the edit below does not reach the block that the other tests read.
  VersionBlock block = TolvaneVersionBlock();
  for (VersionString& entry : block.strings)
    if (std::strcmp(entry.key, "CompanyName") == 0) entry.value = "R&D <\"Lab\"> 'a\\b'\nTwo";
  return block;
}

TEST(VersionBlockTest, TemplatesFillNamesEscapeValuesAndRefuseUnknownNames) {
  struct Row {
    const char* name;      // what the row shows
    const char* text;      // the template
    TemplateSyntax syntax; // escaping
    bool ok;               // filled
    const char* expected;  // the result, or the unknown name
  };
  // The company name holds an ampersand, angle brackets, both quotes, a backslash and a newline,
  // and the syntaxes change different ones. XML leaves the backslash and newline alone, the
  // desktop form doubles the backslash and spells the newline as \n, CMake also escapes the double
  // quote, roff writes the backslash as \e and the date's hyphens as \-, and plain text changes
  // nothing.
  const Row rows[] = {
      {"program name", "Exec=@ProgramName@\n", TemplateSyntax::kDesktopEntry, true,
       "Exec=Tolvane\n"},
      {"numbers", "<release version=\"@ProductVersionNumber@\" date=\"@ReleaseDate@\"/>",
       TemplateSyntax::kXml, true, "<release version=\"1.0.0.1\" date=\"2026-12-18\"/>"},
      {"string key", "@FileDescription@.", TemplateSyntax::kXml, true, "Find and delete a file."},
      {"stray at signs", "a@b @@ x@ @1@", TemplateSyntax::kDesktopEntry, true, "a@b @@ x@ @1@"},
      {"xml escaping", "@CompanyName@", TemplateSyntax::kXml, true,
       "R&amp;D &lt;&quot;Lab&quot;&gt; &apos;a\\b&apos;\nTwo"},
      {"desktop escaping", "@CompanyName@", TemplateSyntax::kDesktopEntry, true,
       "R&D <\"Lab\"> 'a\\\\b'\\nTwo"},
      {"cmake escaping", "set(V \"@CompanyName@\")", TemplateSyntax::kCMake, true,
       "set(V \"R&D <\\\"Lab\\\"> 'a\\\\b'\\nTwo\")"},
      {"roff escaping", ".TH X 1 \"@ReleaseDate@\" \"@CompanyName@\"", TemplateSyntax::kRoff,
       true, ".TH X 1 \"2026\\-12\\-18\" \"R&D <\"Lab\"> 'a\\eb'\nTwo\""},
      {"plain copy", "-- @CompanyName@ <@ContactAddress@>  @ReleaseTimestamp@",
       TemplateSyntax::kPlain, true,
       "-- R&D <\"Lab\"> 'a\\b'\nTwo <kestrin@example.org>  Fri, 18 Dec 2026 00:00:00 +0000"},
      {"home page", "<url>@Homepage@</url>", TemplateSyntax::kXml, true,
       "<url>https://tolvane.example.org/</url>"},
      {"unknown name", "Name=@ProductTitle@", TemplateSyntax::kDesktopEntry, false,
       "ProductTitle"},
  };
  const VersionBlock block = AwkwardBlock();
  for (const Row& row : rows) {
    // Fresh strings for each row, so text left by an earlier row cannot satisfy a later one.
    std::string out, unknown;
    // A wrong return value ends the test here, because it decides which of the two strings the
    // next line compares.
    ASSERT_EQ(FillTemplate(row.text, block, row.syntax, &out, &unknown), row.ok) << row.name;
    EXPECT_EQ(row.ok ? out : unknown, row.expected) << row.name;
  }
}

TEST(VersionBlockTest, CMakeValuesCannotEndTheirStringOrExpandVariables) {
  VersionBlock block = TolvaneVersionBlock();
  for (VersionString& entry : block.strings)
    if (std::strcmp(entry.key, "CompanyName") == 0) entry.value = "a\") ${X};b";
  std::string out, unknown;
  ASSERT_TRUE(FillTemplate("\"@CompanyName@\"", block, TemplateSyntax::kCMake, &out, &unknown));
  // Inside the template's quotes the escaped quote keeps the string open, \$ stops the expansion
  // of X, and \; keeps the value from splitting as a list. The parenthesis needs no escape there.
  EXPECT_EQ(out, "\"a\\\") \\${X}\\;b\"");
}

TEST(VersionBlockTest, FileNamesChooseTheirSyntax) {
  const struct {
    const char* file;       // the generated file's name
    TemplateSyntax syntax;  // its escaping
  } rows[] = {
      {"org.example.Tolvane.desktop", TemplateSyntax::kDesktopEntry},
      {"org.example.Tolvane.metainfo.xml", TemplateSyntax::kXml},
      {"package_info.cmake", TemplateSyntax::kCMake},
      {"Tolvane.1", TemplateSyntax::kRoff},
      {"changelog", TemplateSyntax::kPlain},
      {"notes.1.txt", TemplateSyntax::kPlain},
  };
  // The last ending decides: "Tolvane.1" is roff, but "notes.1.txt" is plain although it contains
  // ".1". A name with no ending, such as "changelog", is plain too.
  for (const auto& row : rows) EXPECT_EQ(SyntaxForFile(row.file), row.syntax) << row.file;
}

TEST(VersionBlockTest, ChangelogTimestampsNameTheWeekdayAndRefuseOtherText) {
  const struct {
    const char* date;      // YYYY-MM-DD
    const char* expected;  // the changelog's form, "" when refused
  } rows[] = {
      {"2026-12-18", "Fri, 18 Dec 2026 00:00:00 +0000"},
      {"2024-02-29", "Thu, 29 Feb 2024 00:00:00 +0000"},  // leap day
      {"2000-01-01", "Sat, 01 Jan 2000 00:00:00 +0000"},
      {"2027-03-01", "Mon, 01 Mar 2027 00:00:00 +0000"},  // month after February
      {"2026-02-29", ""},  // not a leap year
      {"2026-13-01", ""},
      {"2026-04-31", ""},
      {"2026-1-18", ""},
      {"2026-12-18x", ""},
      {"", ""},
  };
  // Weekdays are worked out across month and year ends: 1 March 2027 is 73 days after Friday 18
  // December 2026, ten weeks and three days, hence Monday. Refused dates give an empty string,
  // whether the day does not exist or the text is not exactly in the two-digit form.
  for (const auto& row : rows) EXPECT_EQ(ChangelogTimestamp(row.date), row.expected) << row.date;
}

}  // namespace
