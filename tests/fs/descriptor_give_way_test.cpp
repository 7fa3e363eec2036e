// Out of descriptors: with the descriptor table full of open listings, each way through the
// file layer that needs one more makes room by having a listing give up its descriptor, and
// every listing still yields every entry of its directory, the ones that gave way included.
// Each row runs in a child whose RLIMIT_NOFILE leaves room for a few listings only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fs_test_support.h"
#include "platform/fs/resolve/testing.h"
#include "tests/support/in_child.h"
#include "tests/support/row_label.h"

namespace {

constexpr int kListings = 16;  // directories listed at once, more than the table has room for
constexpr int kRoom = 10;      // free descriptors the child starts with

// The name of the i-th listed directory, and every entry it holds ("name/" a directory).
std::string Listed(int i) { return "d" + std::to_string(i); }
const std::set<std::string> kEntries = {"./", "../", "f0", "f1", "f2", "f3", "f4", "s0/", "s1/"};

struct GiveWayCase {
  const char* label;
  bool        noEntryTypes;   // every entry's type looked up through a handle of its own
  bool        fdinfoMountIds; // mount ids from /proc's fdinfo (one descriptor more a check)
  // needs one descriptor more than the full table has; "" when it got it, else what failed
  std::string (*act)(const TempTree& tree);
};

TOLVANE_ROW_PRINTS_ITS_LABEL(GiveWayCase)

std::string Name(const WIN32_FIND_DATAA& data) {
  return std::string(data.cFileName) + ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/" : "");
}

// Fills every free slot of the table; the placeholders stay open until the child ends.
int FillTable() {
  int filled = 0;
  while (::fcntl(0, F_DUPFD_CLOEXEC, 0) >= 0) ++filled;
  return filled;
}

std::string OpenAnotherListing(const TempTree&) {
  WIN32_FIND_DATAA data;
  const HANDLE listing = FindFirstFileA("C:\\e\\*.*", &data);
  if (listing == INVALID_HANDLE_VALUE) return "the listing of C:\\e did not open";
  std::set<std::string> names;
  do names.insert(Name(data));
  while (FindNextFileA(listing, &data));
  FindClose(listing);
  return names == std::set<std::string>{"./", "../", "g", "t/"} ? "" : "C:\\e listed wrong";
}

std::string DeleteAFile(const TempTree& tree) {
  if (!DeleteFileA("C:\\target\\f")) return "DeleteFileA failed";
  return tree.Exists("target/f") ? "target\\f is still there" : "";
}

std::string WipeAFile(const TempTree& tree) {
  const HANDLE file = CreateFileA("C:\\target\\big", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "CreateFileA failed";
  CloseHandle(file);
  if (!tree.Read("target/big").empty()) return "target\\big was not emptied";
  return DeleteFileA("C:\\target\\big") ? "" : "DeleteFileA after the wipe failed";
}

std::string ReadNothingMore(const TempTree&) { return ""; }

class DescriptorGiveWay : public DriveFixture, public testing::WithParamInterface<GiveWayCase> {};

TEST_P(DescriptorGiveWay, OneMoreDescriptorComesFromAListingThatStillYieldsEverything) {
  const GiveWayCase& c = GetParam();
  for (int i = 0; i < kListings; ++i)
    for (const std::string& name : kEntries)
      if (name[0] != '.') m_tree.Make({Listed(i) + "/" + name});
  m_tree.Make({"e/g", "e/t/", "target/f"});
  m_tree.MakeFile("target/big", "what the wipe empties");

  const std::string outcome = RunInChild(
      [&] {
        const int lowestFree = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
        ::close(lowestFree);
        const rlimit limit{static_cast<rlim_t>(lowestFree + kRoom), static_cast<rlim_t>(lowestFree + kRoom)};
        IgnoreEntryTypes(c.noEntryTypes);
        UseStatxMountId(!c.fdinfoMountIds);
        return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
      },
      [&]() -> std::string {
        // every listing open, three entries read from each, then the table filled
        std::vector<HANDLE> listings;
        std::map<int, std::set<std::string>> seen;
        for (int i = 0; i < kListings; ++i) {
          WIN32_FIND_DATAA data;
          const HANDLE listing = FindFirstFileA(("C:\\" + Listed(i) + "\\*.*").c_str(), &data);
          if (listing == INVALID_HANDLE_VALUE) return "listing " + std::to_string(i) + " did not open";
          seen[i].insert(Name(data));
          for (int n = 0; n < 2 && FindNextFileA(listing, &data); ++n) seen[i].insert(Name(data));
          listings.push_back(listing);
        }
        if (FillTable() == 0 && c.act != ReadNothingMore) return "the table was not full";
        const std::string failed = c.act(m_tree);
        if (!failed.empty()) return failed;
        // every listing to its end, in the reverse order of opening
        std::string result = "every entry";
        for (int i = kListings - 1; i >= 0; --i) {
          WIN32_FIND_DATAA data;
          while (FindNextFileA(listings[i], &data)) seen[i].insert(Name(data));
          FindClose(listings[i]);
          if (seen[i] != kEntries) result = "listing " + std::to_string(i) + " missed entries";
        }
        return result;
      });
  EXPECT_EQ(outcome, "every entry");
}

const GiveWayCase kGiveWayCases[] = {
    {"ListingOpens",                false, false, OpenAnotherListing},
    {"DeleteFileA",                 false, false, DeleteAFile},
    {"DeleteFileAWithFdinfo",       false, true,  DeleteAFile},
    {"Wipe",                        false, false, WipeAFile},
    {"WipeWithFdinfo",              false, true,  WipeAFile},
    {"EntryTypesLookedUp",          true,  false, ReadNothingMore},
    {"EntryTypesLookedUpAndDelete", true,  false, DeleteAFile},
    {"EntryTypesLookedUpAndWipe",   true,  false, WipeAFile},
};

INSTANTIATE_TEST_SUITE_P(Rows, DescriptorGiveWay, testing::ValuesIn(kGiveWayCases), RowLabel());

}  // namespace
