// The generated desktop entry and AppStream metainfo carry the version block's values.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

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
      path += (path.empty() ? "" : "/") + xml.name().toString().toStdString();
      for (const auto& attribute : xml.attributes())
        values[path + "@" + attribute.name().toString().toStdString()] =
            attribute.value().toString().toStdString();
    } else if (xml.isCharacters() && !xml.isWhitespace()) {
      values[path] += xml.text().toString().trimmed().toStdString();
    } else if (xml.isEndElement()) {
      std::size_t slash = path.rfind('/');
      path = slash == std::string::npos ? "" : path.substr(0, slash);
    }
  }
  if (xml.hasError()) values.clear();
  return values;
}

TEST(DesktopFilesTest, DesktopEntryCarriesNameDescriptionAndProgram) {
  const VersionBlock& block = TolvaneVersionBlock();
  auto keys = ReadDesktopEntry(ReadFileText(TOLVANE_DESKTOP_DIR "/org.example.Tolvane.desktop"));
  const std::map<std::string, std::string> expected = {
      {"Type", "Application"},
      {"Name", VersionValue(block, "InternalName")},
      {"Comment", VersionValue(block, "FileDescription")},
      {"Exec", "Tolvane"},
      {"Icon", "org.example.Tolvane"},
      {"StartupWMClass", VersionValue(block, "InternalName")},
      {"Categories", "Utility;FileTools;"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(keys[key], value) << key;
}

TEST(DesktopFilesTest, MetainfoIsWellFormedAndCarriesTheBlocksValues) {
  const VersionBlock& block = TolvaneVersionBlock();
  auto values = ReadXml(ReadFileText(TOLVANE_DESKTOP_DIR "/org.example.Tolvane.metainfo.xml"));
  ASSERT_FALSE(values.empty()) << "not well-formed XML";
  const std::map<std::string, std::string> expected = {
      {"component@type", "desktop-application"},
      {"component/id", "org.example.Tolvane"},
      {"component/metadata_license", "CC0-1.0"},
      {"component/project_license", "MIT"},
      {"component/name", VersionValue(block, "InternalName")},
      {"component/summary", VersionValue(block, "FileDescription")},
      {"component/developer_name", VersionValue(block, "CompanyName")},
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
  EXPECT_EQ(values["component/screenshots/screenshot/image"].rfind(kHomepage, 0), 0u)
      << "the screenshot lies on the home page";
}

}  // namespace
