// `cmake --install` of the desktop component puts the desktop entry, the metainfo and the
// theme icons where a desktop looks for them.
#include <gtest/gtest.h>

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
  TempDir prefix;
  ASSERT_EQ(RunProgram({TOLVANE_CMAKE, "--install", TOLVANE_BINARY_DIR, "--prefix",
                        prefix.Path().string(), "--component", "desktop"}),
            0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.installed);
    std::vector<unsigned char> installed = ReadFileBytes(prefix.Path() / row.installed);
    ASSERT_FALSE(installed.empty());
    EXPECT_TRUE(installed == ReadFileBytes(row.source));
  }
}

}  // namespace
