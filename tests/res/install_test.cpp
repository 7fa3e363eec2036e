// `cmake --install` of the desktop component puts the desktop entry, the metainfo and the
// theme icons where a desktop looks for them; a whole install holds exactly the files
// the package lists (res/package/files.txt), so what the package removes is all it put.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "res_test_files.h"
#include "run_program.h"

namespace {

TEST(InstallTest, DesktopComponentLandsUnderThePrefix) {
  struct Row {
    const char* installed;  // below the prefix
    std::string source;     // the file it must equal
  };
  const Row rows[] = {
      {"share/applications/org.example.Tolvane.desktop",
       TOLVANE_DESKTOP_DIR "/org.example.Tolvane.desktop"},
      {"share/metainfo/org.example.Tolvane.metainfo.xml",
       TOLVANE_DESKTOP_DIR "/org.example.Tolvane.metainfo.xml"},
      {"share/icons/hicolor/16x16/apps/org.example.Tolvane.png",
       TOLVANE_SOURCE_DIR "/res/hicolor/16x16/apps/org.example.Tolvane.png"},
      {"share/icons/hicolor/32x32/apps/org.example.Tolvane.png",
       TOLVANE_SOURCE_DIR "/res/hicolor/32x32/apps/org.example.Tolvane.png"},
      {"share/icons/hicolor/256x256/apps/org.example.Tolvane.png",
       TOLVANE_SOURCE_DIR "/res/hicolor/256x256/apps/org.example.Tolvane.png"},
  };
  TempTree prefix;
  ASSERT_EQ(RunProgram({TOLVANE_CMAKE, "--install", TOLVANE_BINARY_DIR, "--prefix",
                        prefix.Root(), "--component", "desktop"}),
            0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.installed);
    std::vector<unsigned char> installed = ReadFileBytes(prefix.Real(row.installed));
    ASSERT_FALSE(installed.empty());
    EXPECT_TRUE(installed == ReadFileBytes(row.source));
  }
}

// The package's file list: one path below the prefix per line.
std::set<std::string> PackageFileList() {
  std::set<std::string> files;
  std::istringstream in(ReadFileText(TOLVANE_SOURCE_DIR "/res/package/files.txt"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) files.insert(line);
  return files;
}

// Every regular file and link below root, as paths relative to it.
std::set<std::string> FilesBelow(const std::filesystem::path& root) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.insert(entry.path().lexically_relative(root).string());
  return files;
}

TEST(InstallTest, WholeInstallHoldsExactlyThePackagesFiles) {
  const std::set<std::string> listed = PackageFileList();
  ASSERT_FALSE(listed.empty());
  TempTree prefix;
  ASSERT_EQ(RunProgram({TOLVANE_CMAKE, "--install", TOLVANE_BINARY_DIR, "--prefix",
                        prefix.Root()}),
            0);
  const std::set<std::string> installed = FilesBelow(prefix.Root());
  for (const std::string& file : listed)
    EXPECT_TRUE(installed.count(file)) << file << " is listed but not installed";
  for (const std::string& file : installed)
    EXPECT_TRUE(listed.count(file)) << file << " is installed but not listed";
  // the compressed pages are gzip streams, the program is executable
  for (const char* gz : {"share/man/man1/Tolvane.1.gz", "share/doc/tolvane/changelog.gz"}) {
    std::vector<unsigned char> bytes = ReadFileBytes(prefix.Real(gz));
    ASSERT_GE(bytes.size(), 2u) << gz;
    EXPECT_TRUE(bytes[0] == 0x1F && bytes[1] == 0x8B) << gz;
  }
  for (const char* program : {"bin/Tolvane", "bin/tolvane"}) {
    auto perms = std::filesystem::status(prefix.Real(program)).permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_exec, std::filesystem::perms::none) << program;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(prefix.Real("share/man/man1/tolvane.1.gz")));
}

// The lowercase command starts the program beside it under the program's own name, so
// its captions read "Tolvane": the usage line names what it was started as.
TEST(InstallTest, LowercaseCommandStartsTolvaneByItsName) {
  TempTree prefix;
  ASSERT_EQ(RunProgram({TOLVANE_CMAKE, "--install", TOLVANE_BINARY_DIR, "--prefix",
                        prefix.Root(), "--component", "program"}),
            0);
  std::string out = prefix.Real("usage.txt");
  ASSERT_EQ(RunProgram({"/bin/sh", "-c", "\"$0\" --help > \"$1\"", prefix.Real("bin/tolvane"), out}), 0);
  EXPECT_EQ(ReadFileText(out).rfind("Usage: Tolvane [-h | --help | -V | --version] [Qt option...]\n", 0), 0u) << ReadFileText(out);
}

}  // namespace
