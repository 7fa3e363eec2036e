// Drives: GetLogicalDrives and GetDriveTypeA over the active drive table.
#include "platform/fs/base/file_services.h"
#include "platform/fs/resolve/active_drives.h"

DWORD GetLogicalDrives() {
  RefreshActiveDrives();
  return ActiveDrives().Mask();
}

UINT GetDriveTypeA(LPCSTR rootPath) {
  // a root text is exactly "X:\"
  if (!rootPath || !rootPath[0] || rootPath[1] != ':' || rootPath[2] != '\\' || rootPath[3])
    return DRIVE_NO_ROOT_DIR;
  char letter = rootPath[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  const Drive* drive = ActiveDrives().Find(letter);
  if (!drive) return DRIVE_NO_ROOT_DIR;
  if (drive->type != DRIVE_FIXED) return drive->type;  // from the table alone, never touched
  return FreshDriveRootFd(letter) < 0 ? DRIVE_NO_ROOT_DIR : DRIVE_FIXED;
}
