// The directory bit of listed entries, from d_type or from a checked handle of the entry.
#include "platform/fs/resolve/entry_type.h"

#include <dirent.h>

#include <atomic>

#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/fs/resolve/testing.h"

namespace {

std::atomic<bool> g_ignoreTypes{false};  // the caller's choice (tests); read by every reader

}  // namespace

bool EntryIsDirectory(int dirFd, std::uint64_t* dirMount, const char* name, unsigned char type,
                      bool* directory) {
  if (g_ignoreTypes) type = DT_UNKNOWN;
  if (type != DT_UNKNOWN) {
    *directory = type == DT_DIR;
    return true;
  }
  if (*dirMount == 0 && !MountIdOf(dirFd, dirMount)) return false;
  EntryKind kind = EntryKind::Unreachable;
  EntryHandle(dirFd, name, *dirMount, &kind);
  switch (kind) {
    case EntryKind::Directory:
    // README S3: listed as a directory, never listed through
    case EntryKind::MountPoint:   *directory = true; return true;
    case EntryKind::NonDirectory: *directory = false; return true;
    default:                      return false;
  }
}

void IgnoreEntryTypes(bool ignored) { g_ignoreTypes = ignored; }
