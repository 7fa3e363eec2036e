// The file systems on which listing reuse may trust a directory's stamp (listing_reuse.h):
// those whose driver sets a directory's ctime to the current time on every change made to it.
//
// Reuse rests on "any later change shows in the stamp". A user can set a directory's mtime
// back (utimensat), but never its ctime: on the file systems below the kernel moves ctime to
// now on every entry added, removed or renamed and on every change of the inode itself
// (times, mode, owner) - the VFS and each driver do so, and no call sets it. On the others a
// directory changed and its mtime set back can carry its old stamp, so every listing there is
// read from the disk:
//   vfat, msdos, exfat   keep no change time on disk: the kernel reports the modification
//                        time as the ctime, so setting mtime back sets "ctime" back
//   ntfs, ntfs3, hfs...  a change time kept by a driver of another system's format, not
//                        trusted to move on every change
//   FUSE, fuseblk        the server reports whatever times it likes
//   anything unknown     not trusted
// Overlay belongs to the trusted list: a change made through the overlay lands in the upper
// directory (copied up first, which gives the copy a new ctime), and the upper layer is a
// file system of this list (ext4, xfs or tmpfs under a container's C:, where "/" is overlay).
#pragma once

#include <string_view>

// True for such a file system, named as mountinfo names it ("ext4").
bool ChangeTimeTellsEveryChange(std::string_view fsType);

// The same for the type statfs reports (f_type), for a root whose table names no type.
bool ChangeTimeTellsEveryChangeOfMagic(unsigned long statfsType);
