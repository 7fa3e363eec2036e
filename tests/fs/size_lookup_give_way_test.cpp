// Out of descriptors, the size lookup of an entry listed from a read-ahead reader's copy
// makes room as the other opens do (descriptor_give_way_test.cpp): taken as read, the
// listing holds no descriptor and the lookup resolves the directory afresh from the root;
// taken with its stamp, it holds the directory's handle and the lookup needs one for the
// entry. Each row runs in a child whose table is then full; the open root listing gives way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <string>

#include "fs_test_support.h"
#include "platform/fs/cache/fresh_copies.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "tests/support/in_child.h"
#include "tests/support/row_label.h"

namespace {

struct SizeLookupCase {
  const char*  label;
  std::int64_t walkClockMs;  // the walk's clock against the readers' (AgeReaderCopies): held
                             // back, the copies stand as read; past their age bound, they go
                             // only with the walk's fresh stamp
};

TOLVANE_ROW_PRINTS_ITS_LABEL(SizeLookupCase)

std::string Name(const WIN32_FIND_DATAA& data) {
  return std::string(data.cFileName) + ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/" : "");
}

class SizeLookupGivesWay : public DriveFixture, public testing::WithParamInterface<SizeLookupCase> {};

TEST_P(SizeLookupGivesWay, OfAnEntryFromAReadersCopyMakesRoom) {
  m_tree.Make({"d/", "d/s/", "e/", "f/"});
  m_tree.MakeFile("d/five", "12345");
  const std::string outcome = RunInChild(
      [&] {
        EnableReadAhead(true);
        ShiftReuseClock(10);
        AgeReaderCopies(GetParam().walkClockMs);
        return true;
      },
      [&]() -> std::string {
        WIN32_FIND_DATAA data;
        const HANDLE root = FindFirstFileA("C:\\*.*", &data);
        if (root == INVALID_HANDLE_VALUE) return "the root listing did not open";
        std::set<std::string> rootNames{Name(data)};
        if (!ReadAhead::Active()) return "no read-ahead started";
        ReadAhead::Active()->WaitUntilIdle();
        const std::uint64_t reused = ReusedListings();
        const HANDLE listing = FindFirstFileA("C:\\d\\*.*", &data);
        if (listing == INVALID_HANDLE_VALUE) return "the listing of C:\\d did not open";
        if (ReusedListings() != reused + 1) return "C:\\d was not listed from the reader's copy";
        while (std::string(data.cFileName) != "five")
          if (!FindNextFileA(listing, &data)) return "five was not listed";
        // the table full: the lowest free descriptor is past the limit
        const int lowestFree = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
        ::close(lowestFree);
        const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return "the limit was not lowered";
        if (!LoadFindDataSize(&data)) return "the size lookup failed";
        if (data.nFileSizeLow != 5u) return "the size was " + std::to_string(data.nFileSizeLow);
        // the root listing that gave way still yields every entry
        while (FindNextFileA(root, &data)) rootNames.insert(Name(data));
        FindClose(listing);
        FindClose(root);
        return rootNames == std::set<std::string>{"d/", "e/", "f/"} ? "the size"
                                                                   : "the root listing missed entries";
      });
  EXPECT_EQ(outcome, "the size");
}

const SizeLookupCase kSizeLookupCases[] = {
    // label                   walk's clock (ms)
    {"CopyTakenAsRead",        -60'000},
    {"CopyTakenWithItsStamp",  Freshness::kFreshForMs},
};

INSTANTIATE_TEST_SUITE_P(Rows, SizeLookupGivesWay, testing::ValuesIn(kSizeLookupCases), RowLabel());

}  // namespace
