// The results list's Linux paths: drive paths through a drive table whose C: is "/" and
// whose D: is mounted at /media/data, as the table of a real machine would have them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fs/base/file_services.h"
#include "tests/support/row_label.h"
#include "ui/linux_path_translator.h"

namespace {

struct TranslateCase {
  const char* label;
  const char* drivePath;           // the row's path
  std::optional<std::string> linux;  // what the translator gives
};
TOLVANE_ROW_PRINTS_ITS_LABEL(TranslateCase)

const TranslateCase kTranslateCases[] = {
    {"root drive", "C:\\home\\ann\\Plan.txt", "/home/ann/Plan.txt"},
    {"file in the root", "C:\\Plan.txt", "/Plan.txt"},
    {"second drive", "D:\\photos\\x", "/media/data/photos/x"},
    {"lower-case letter", "d:\\photos\\x", "/media/data/photos/x"},
    {"name not UTF-8", "C:\\tmp\\a\xff" "b", "/tmp/a\xff" "b"},
    {"name with a quote and a space", "C:\\tmp\\Ann's plan", "/tmp/Ann's plan"},
    {"letter of no drive", "E:\\x", std::nullopt},
    {"not a drive path", "Plan.txt", std::nullopt},
    {"dot-dot component", "C:\\home\\..\\etc", std::nullopt},
};

class LinuxPathTranslation : public testing::TestWithParam<TranslateCase> {};

TEST_P(LinuxPathTranslation, GivesThePathBelowTheDrivesMountPath) {
  const TranslateCase& k = GetParam();
  const LinuxPathTranslator translate = MakeLinuxPathTranslator(DriveTable(
      {{'C', DRIVE_FIXED, "/"}, {'D', DRIVE_FIXED, "/media/data"}}));
  EXPECT_EQ(translate(k.drivePath), k.linux);
}

INSTANTIATE_TEST_SUITE_P(Rows, LinuxPathTranslation, testing::ValuesIn(kTranslateCases),
                         RowLabel());

}  // namespace
