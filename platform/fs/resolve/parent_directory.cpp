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

// Descriptors a change may open after its parent: the entry's handle, the file itself and a
// check of the parent.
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
  do {
    result.parent = OpenBeneath(root, ParentOf(parsed), O_PATH | O_DIRECTORY);
  } while (!result.parent.Valid() && errno == EMFILE && GiveUpOneDescriptor());
  while (result.parent.Valid() && !SpareDescriptors(result.parent.Get(), kSpareAfterParent) &&
         GiveUpOneDescriptor()) {
  }
  result.name = NameOf(parsed);
  return result;
}
