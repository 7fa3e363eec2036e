// The sticky-bit ownership rule for deleting an entry, as a table of owners and callers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/fs/change/delete_permission.h"
#include "tests/support/row_label.h"

namespace {

struct StickyCase {
  const char* label;     // row name
  bool        sticky;    // S_ISVTX on the directory
  uid_t       dirOwner;  // the directory's owner
  uid_t       owner;     // the entry's owner
  uid_t       euid;      // the caller
  bool        fowner;    // the caller may override ownership
  bool        allowed;   // whether the rule lets it delete
};

TOLVANE_ROW_PRINTS_ITS_LABEL(StickyCase)

class StickyRule : public testing::TestWithParam<StickyCase> {};

TEST_P(StickyRule, AllowsOwnersAndOverridersOnly) {
  const StickyCase& c = GetParam();
  struct stat dir {};
  struct stat entry {};
  dir.st_mode = S_IFDIR | 0777 | (c.sticky ? S_ISVTX : 0);
  dir.st_uid = c.dirOwner;
  entry.st_mode = S_IFREG | 0666;
  entry.st_uid = c.owner;
  EXPECT_EQ(StickyRuleAllows(dir, entry, c.euid, c.fowner), c.allowed);
}

const StickyCase kStickyCases[] = {
    {"NotStickyAnyone", false, 10, 20, 30, false, true},
    {"StickyEntryOwner", true, 10, 20, 20, false, true},
    {"StickyDirectoryOwner", true, 10, 20, 10, false, true},
    {"StickyStranger", true, 10, 20, 30, false, false},
    {"StickyRootWithoutFowner", true, 10, 20, 0, false, false},
    {"StickyStrangerWithFowner", true, 10, 20, 30, true, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, StickyRule, testing::ValuesIn(kStickyCases),
                         RowLabel());

}  // namespace
