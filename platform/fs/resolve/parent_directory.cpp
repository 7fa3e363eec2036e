// Opening the directory that holds the entry a drive path names, safely, from its drive's
// root.
#include "platform/fs/resolve/parent_directory.h"

#include <fcntl.h>

#include "platform/fs/drives/drive_path.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/safe_resolve.h"

ParentAndName OpenParent(LPCSTR path) {
  ParentAndName result;
  DrivePath parsed;
  if (!ParseDrivePath(path, &parsed) || parsed.relative.empty()) return result;
  result.parent = OpenBeneath(DriveRootFd(parsed.letter), ParentOf(parsed), O_PATH | O_DIRECTORY);
  result.name = NameOf(parsed);
  return result;
}
