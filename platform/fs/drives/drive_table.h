// The drive table: which letters exist, what type each drive is and where it is mounted.
//
// The product uses the system table, built from /proc/self/mountinfo at every
// GetLogicalDrives. Tests install a table of temp directories instead; once a table is
// installed (resolve/testing.h), the mount table is never read again until
// UseSystemDriveTable is called.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

// One lettered drive.
struct Drive {
  char        letter;     // 'C' to 'Z'
  UINT        type;       // DRIVE_FIXED, DRIVE_REMOVABLE, ... (file_services.h)
  std::string mountPath;  // absolute directory the drive's root maps to
  std::uint64_t mountId = 0;  // the mount's id in mountinfo, checked at the root; 0: not checked
  std::string fsType = "";  // its file system type as mountinfo names it ("ext4", "fuse.sshfs");
                          // "": not named (a table made by hand), the kernel's type of its root
};

// Answers whether the block device with the given "major:minor" is removable (sysfs flag).
using RemovableLookup = std::function<bool(const std::string& majorMinor)>;
// Answers whether a mount path is a directory (a mount of a single file is no drive).
using DirectoryLookup = std::function<bool(const std::string& mountPath)>;

class DriveTable {
 public:
  DriveTable() = default;
  explicit DriveTable(std::vector<Drive> drives);

  // Builds the table from the text of a mountinfo file: pseudo file systems and mounts whose
  // mount point was deleted get no letter, "/" is C:, other fixed drives follow in
  // mount-path order, then the other kinds; a mount whose content the walk of a lettered
  // mount already reaches (a bind of a subtree, the same device and root again) gets no
  // letter, while one that no lettered walk can reach (mounted over its own path, or over a
  // place another mount hides) gets one. No two drives show the same device and root.
  // Each drive keeps its mount's id.
  static DriveTable FromMountInfo(std::string_view mountInfo, const RemovableLookup& removable);
  // The same, leaving out local subtree mounts for which `isDirectory` answers false
  // (bind mounts of a single file, as containers have for /etc/hosts).
  static DriveTable FromMountInfo(std::string_view mountInfo, const RemovableLookup& removable,
                                  const DirectoryLookup& isDirectory);

  DWORD        Mask() const;               // bit i set when 'A' + i has a drive
  const Drive* Find(char letter) const;    // nullptr when the letter has no drive
  const std::vector<Drive>& Drives() const { return m_drives; }

 private:
  std::vector<Drive> m_drives;  // in letter order
};
