// The version block holds the program's values, its version strings agree with its
// numbers, and the template filler that carries them into the desktop files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "res/desktop/desktop_template.h"
#include "res/version_info.h"

namespace {

struct StringRow {
  const char* key;    // string-table key
  const char* value;  // its value
};

constexpr StringRow kStrings[] = {
    {"Comments", ""},
    {"CompanyName", "Kestrin"},
    {"FileDescription", "Find and delete a file"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Tolvane"},
    {"LegalCopyright", "Copyright (C) 2026 Kestrin"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Tolvane.EXE"},
    {"PrivateBuild", ""},
    {"ProductName", "Tolvane Application"},
    {"ProductVersion", "1, 0, 0, 1"},
    {"SpecialBuild", ""},
};

// "a, b, c, d" from MS and LS words, as the string table writes versions.
std::string CommaVersion(DWORD ms, DWORD ls) {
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
  EXPECT_STREQ(block.stringTableKey, "040904b0");
  EXPECT_EQ(block.translationLanguage, 0x0409);
  EXPECT_EQ(block.translationCodePage, 1200);
}

TEST(VersionBlockTest, StringTableHoldsEachKeyOnceWithItsValue) {
  const VersionBlock& block = TolvaneVersionBlock();
  for (const StringRow& row : kStrings) {
    int seen = 0;
    for (const VersionString& entry : block.strings) seen += std::strcmp(entry.key, row.key) == 0;
    EXPECT_EQ(seen, 1) << row.key;
    ASSERT_NE(VersionValue(block, row.key), nullptr) << row.key;
    EXPECT_STREQ(VersionValue(block, row.key), row.value) << row.key;
  }
  EXPECT_EQ(VersionValue(block, "Fileversion"), nullptr);  // keys are exact
}

TEST(VersionBlockTest, VersionStringsAgreeWithTheNumbers) {
  const VersionBlock& block = TolvaneVersionBlock();
  EXPECT_EQ(VersionValue(block, "FileVersion"),
            CommaVersion(block.fixed.dwFileVersionMS, block.fixed.dwFileVersionLS));
  EXPECT_EQ(VersionValue(block, "ProductVersion"),
            CommaVersion(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS));
  EXPECT_EQ(DottedVersion(0x00020003, 0x0004FFFF), "2.3.4.65535");  // parts stay apart
}

// A block whose company name needs escaping in both file kinds.
VersionBlock AwkwardBlock() {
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
      {"unknown name", "Name=@ProductTitle@", TemplateSyntax::kDesktopEntry, false,
       "ProductTitle"},
  };
  const VersionBlock block = AwkwardBlock();
  for (const Row& row : rows) {
    std::string out, unknown;
    ASSERT_EQ(FillTemplate(row.text, block, row.syntax, &out, &unknown), row.ok) << row.name;
    EXPECT_EQ(row.ok ? out : unknown, row.expected) << row.name;
  }
}

}  // namespace
