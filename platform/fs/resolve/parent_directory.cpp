// Opening the directory that holds the entry a drive path names, safely, from its drive's
// root.
#include "platform/fs/resolve/parent_directory.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/fs/base/descriptor_room.h"
#include "platform/fs/drives/drive_path.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/safe_resolve.h"

namespace {

// Descriptors a change holds at once beside its parent, at most (the wipe, file_handle.cpp):
// the file, the handle that checks its name again and a read of /proc's fdinfo for that
// handle's mount id (where statx gives none). The entry's handle is closed once the file is
// open, so before that the entry's handle, and a check of the directory or of the entry's
// mount, fit in the same three.
constexpr int kSpareAfterParent = 3;

// True when `count` more descriptors can be opened now (each tried, then closed again).
bool SpareDescriptors(int like, int count) {
  if (count == 0) return true;
  const UniqueFd one(::fcntl(like, F_DUPFD_CLOEXEC, 0));
  return one.Valid() && SpareDescriptors(like, count - 1);
}

}  // namespace

ParentAndName OpenParent(LPCSTR path) {
  ParentAndName result;
  DrivePath parsed;
  if (!ParseDrivePath(path, &parsed) || parsed.relative.empty()) return result;
  // the parent, and room for what the change opens next: listings give way when short
  const int root = DriveRootFd(parsed.letter);
  AttemptMakingRoom([&] {
    result.parent = OpenBeneath(root, ParentOf(parsed), O_PATH | O_DIRECTORY);
    return result.parent.Valid();
  });
  while (result.parent.Valid() && !SpareDescriptors(result.parent.Get(), kSpareAfterParent) &&
         GiveUpOneDescriptor()) {
  }
  result.name = NameOf(parsed);
  return result;
}
