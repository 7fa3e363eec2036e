// What kind of storage a mounted file system type stands for, as the drive table sees it.
#pragma once

#include <string_view>

enum class FsKind {
  Pseudo,   // kernel interface or image (proc, cgroup, squashfs, ...): never a drive
  Disk,     // local disk file system (ext4, xfs, btrfs, vfat, ...)
  Overlay,  // overlay file system: a drive only when it is the root mount
  Optical,  // CD or DVD file system (iso9660, udf)
  Remote,   // network file system (nfs, cifs, sshfs, ...)
  Memory,   // memory file system (tmpfs, ramfs)
  Unknown,  // a type not known here: never a drive
};

// Classifies a mountinfo file system type; `source` decides for a plain "fuse" mount.
// A FUSE file system is served by a process, and any user allowed to mount FUSE may claim
// any subtype: one claiming a disk's subtype is taken for a Disk only when root mounted it
// for every user (`superOptions` hold user_id=0 and allow_other); any other counts as
// Remote, so it is classified from the table alone and its stalled server holds no one up.
// fuseblk is backed by a block device, which only root may mount: a Disk.
FsKind ClassifyFs(std::string_view fsType, std::string_view source, std::string_view superOptions);
