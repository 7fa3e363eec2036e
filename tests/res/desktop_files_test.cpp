// The version block's string table holds the program's values, and the generated desktop
// entry and AppStream metainfo carry them.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include <cstring>
#include <map>
#include <string>

#include "desktop_entry_keys.h"
#include "res/version_info.h"
#include "res_test_files.h"

namespace {

// Each element path ("component/releases/release") with its text, and attributes as
// "path@name"; the last occurrence wins. Empty when the XML is not well formed.
std::map<std::string, std::string> ReadXml(const std::string& text) {
  std::map<std::string, std::string> values;
  QXmlStreamReader xml(QString::fromStdString(text));
  std::string path;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      // The separator is left out only for the root, so nested starts build "component", then
      // "component/releases", then "component/releases/release".
      path += (path.empty() ? "" : "/") + xml.name().toString().toStdString();
      // The path already includes this element here, so its attributes land under their own
      // element. Plain assignment lets a repeated element's attribute replace the earlier one.
      for (const auto& attribute : xml.attributes())
        values[path + "@" + attribute.name().toString().toStdString()] =
            attribute.value().toString().toStdString();
    } else if (xml.isCharacters() && !xml.isWhitespace()) {
      // Text is appended because the reader may report it in several pieces, for example around a
      // child element. Each piece is trimmed first, and repeated elements with the same path join
      // their texts too.
      values[path] += xml.text().toString().trimmed().toStdString();
    } else if (xml.isEndElement()) {
      // Cuts the last step, so "component/releases/release" goes back to "component/releases". The
      // root has no slash and leaves the path empty.
      std::size_t slash = path.rfind('/');
      path = slash == std::string::npos ? "" : path.substr(0, slash);
    }
  }
  // A parse error can come after values were already gathered. Dropping them lets callers detect
  // malformed XML with a single empty() check.
  if (xml.hasError()) values.clear();
  return values;
}

// Each entry of the block's string table, with its value and where the files carry it.
struct VersionStringRow {
  const char* key;             // string-table key
  const char* value;           // its value
  // An initializer of {} leaves both slots null and {"Comment"} leaves the second null; the test
  // skips null slots.
  const char* desktopKeys[2];  // desktop-entry keys that hold it (null: no more)
  const char* metainfoPath;    // metainfo element that holds it, or null
};

// The test walks these rows, not the block, so a string added to the block is checked only once it
// has a row here.
const VersionStringRow kVersionStrings[] = {
    {"Comments", "", {}, nullptr},
    {"CompanyName", "Kestrin", {}, "component/developer_name"},
    {"FileDescription", "Find and delete a file", {"Comment"}, "component/summary"},
    {"FileVersion", "1, 0, 0, 1", {}, nullptr},
    {"InternalName", "Tolvane", {"Name", "StartupWMClass"}, "component/name"},
    {"LegalCopyright", "Copyright (C) 2026 Kestrin", {}, nullptr},
    {"LegalTrademarks", "", {}, nullptr},
    {"OriginalFilename", "Tolvane.EXE", {}, nullptr},
    {"PrivateBuild", "", {}, nullptr},
    {"ProductName", "Tolvane Application", {}, nullptr},
    {"ProductVersion", "1, 0, 0, 1", {}, nullptr},
    {"SpecialBuild", "", {}, nullptr},
};

TEST(DesktopFilesTest, VersionStringsHoldTheirValuesOnceAndTheFilesCarryThem) {
  const VersionBlock& block = TolvaneVersionBlock();
  auto keys = ReadDesktopEntry(ReadFileText(TOLVANE_DESKTOP_DIR "/org.example.Tolvane.desktop"));
  auto values = ReadXml(ReadFileText(TOLVANE_DESKTOP_DIR "/org.example.Tolvane.metainfo.xml"));
  ASSERT_FALSE(values.empty()) << "not well-formed XML";
  for (const VersionStringRow& row : kVersionStrings) {
    int seen = 0;
    // Each match adds 1, so a missing key gives 0 and a duplicate 2. The lookup below returns a
    // single value and could not show a duplicate.
    for (const VersionString& entry : block.strings) seen += std::strcmp(entry.key, row.key) == 0;
    EXPECT_EQ(seen, 1) << row.key;
    // Rows with an empty value still need an entry: the lookup must give "", not null.
    ASSERT_NE(VersionValue(block, row.key), nullptr) << row.key;
    EXPECT_STREQ(VersionValue(block, row.key), row.value) << row.key;
    for (const char* key : row.desktopKeys) {
      if (key) {
        // Indexing a key the file lacks yields an empty string, which fails here because the rows
        // that name desktop keys have non-empty values.
        EXPECT_EQ(keys[key], row.value) << row.key << " as " << key;
      }
    }
    if (row.metainfoPath) {
      EXPECT_EQ(values[row.metainfoPath], row.value) << row.key;
    }
  }
  // Differs from "FileVersion" only in the case of the v.
  EXPECT_EQ(VersionValue(block, "Fileversion"), nullptr);  // keys are exact
}

TEST(DesktopFilesTest, DesktopEntryCarriesNameDescriptionAndProgram) {
  auto keys = ReadDesktopEntry(ReadFileText(TOLVANE_DESKTOP_DIR "/org.example.Tolvane.desktop"));
  const std::map<std::string, std::string> expected = {
      {"Type", "Application"},  // Name, Comment, StartupWMClass: with the version strings
      {"Exec", "Tolvane"},
      {"Icon", "org.example.Tolvane"},
      {"Categories", "Utility;FileTools;"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(keys[key], value) << key;
}

TEST(DesktopFilesTest, MetainfoIsWellFormedAndCarriesTheBlocksValues) {
  const VersionBlock& block = TolvaneVersionBlock();
  auto values = ReadXml(ReadFileText(TOLVANE_DESKTOP_DIR "/org.example.Tolvane.metainfo.xml"));
  ASSERT_FALSE(values.empty()) << "not well-formed XML";
  // The version comes from the block's numeric fields, not its "1, 0, 0, 1" string. With several
  // releases in the file, the attributes compared are those of the last one.
  const std::map<std::string, std::string> expected = {
      {"component@type", "desktop-application"},
      {"component/id", "org.example.Tolvane"},
      {"component/metadata_license", "CC0-1.0"},
      {"component/project_license", "MIT"},  // name, summary, developer: version strings
      {"component/url", kHomepage},
      {"component/url@type", "homepage"},
      {"component/screenshots/screenshot@type", "default"},
      {"component/content_rating@type", "oars-1.1"},
      {"component/launchable", "org.example.Tolvane.desktop"},
      {"component/launchable@type", "desktop-id"},
      {"component/releases/release@version",
       DottedVersion(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS)},
      {"component/releases/release@date", kReleaseDate},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(values[key], value) << key;
  EXPECT_FALSE(values["component/description/p"].empty());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; any
  // other text gives npos.
  EXPECT_EQ(values["component/screenshots/screenshot/image"].rfind(kHomepage, 0), 0u)
      << "the screenshot lies on the home page";
}

}  // namespace
