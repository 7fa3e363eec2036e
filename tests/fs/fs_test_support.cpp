// Shared pieces of the file-system suite: the temp-tree drive fixture and sorted listings.
#include "fs_test_support.h"

#include <algorithm>

// Reads a whole listing through the find calls into a vector, marking directories with a slash,
// and builds the sorted form on top of that.
std::optional<std::vector<std::string>> ListInOrder(const std::string& pattern) {
  WIN32_FIND_DATAA data;
  HANDLE listing = FindFirstFileA(pattern.c_str(), &data);
  if (listing == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<std::string> names;
  // FindFirstFileA has already filled in the first entry, so it is stored before the next is asked
  // for.
  do {
    const bool dir = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    names.push_back(std::string(data.cFileName) + (dir ? "/" : ""));
  } while (FindNextFileA(listing, &data));
  EXPECT_TRUE(FindClose(listing));
  return names;
}

std::optional<std::vector<std::string>> ListSorted(const std::string& pattern) {
  auto names = ListInOrder(pattern);
  if (names) std::sort(names->begin(), names->end());
  return names;
}
