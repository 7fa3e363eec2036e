// The directory bit of a listed entry: from the type getdents64 reports, or, where the file
// system reports none (DT_UNKNOWN), from the entry's own O_PATH handle, checked for its mount
// before anything is asked, so a mount point over the entry is never entered.
#pragma once

#include <cstdint>

// Sets `directory` for entry `name` of the open directory `dirFd`, whose getdents64 type is
// `type`. `dirMount` is the directory's mount id, learnt here at the first entry without a
// type (0 until then). A mount point over the entry counts as a directory (listed, never
// listed through). False when the entry is to be left out (gone, or cannot be told), and
// false with errno EMFILE when no descriptor was left to look it up with: the entry is not
// gone, and the caller tries again once it has made room.
bool EntryIsDirectory(int dirFd, std::uint64_t* dirMount, const char* name, unsigned char type,
                      bool* directory);
