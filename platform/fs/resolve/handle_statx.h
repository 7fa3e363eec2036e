// The status of a handle the layer holds: statx of the handle itself with the layer's one set
// of flags, and fstat in its place where the kernel or a seccomp filter refuses statx.
//
// The flags of every statx of a handle, and why each is there:
//   AT_EMPTY_PATH        the handle itself is asked, no name is looked up again: nothing
//                        swapped in or mounted over a name since the handle was taken answers
//   AT_SYMLINK_NOFOLLOW  a handle of a symlink tells of the link itself, never its target
//   AT_NO_AUTOMOUNT      an automount point is never triggered by being asked
//   AT_STATX_DONT_SYNC   (StatxSync::Cached only) the kernel's cached inode answers and the
//                        file system is sent no request: safe on a handle whose mount is not
//                        checked yet, and on a stalled server's mount
// StatxSync::Current leaves AT_STATX_DONT_SYNC out on purpose: a listing's stamp must carry the
// file system's current times (a network or FUSE file system may hold stale ones in the
// cache), and it is only asked of a handle already checked to lie on the drive's own mount.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

// How current a statx answer must be.
enum class StatxSync {
  Cached,   // the kernel's cache alone: no request to the file system
  Current,  // the file system's own answer (a handle checked to be on the drive's mount)
};

// The flags of a statx of a held handle, as above.
constexpr int kHandleStatxFlags = AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
constexpr int StatxFlags(StatxSync sync) {
  return kHandleStatxFlags | (sync == StatxSync::Cached ? AT_STATX_DONT_SYNC : 0);
}

// statx of the handle `fd` for `mask` into `stx`. False when it fails, and where statx is
// refused (ENOSYS, or EPERM from a seccomp filter: then StatxRefused() turns true for good).
bool HandleStatx(int fd, unsigned mask, StatxSync sync, struct statx* stx);

// Like HandleStatx, but where statx is refused, fstat's answer in its place: type and mode,
// inode, links, owner, size and times (nanoseconds included), and the mount id from
// MountIdOf when `mask` asks for it. fstat has no cached-only form, so only for a handle on a
// mount the caller may ask (checked to be the drive's own, or crossed by design).
bool HandleStatus(int fd, unsigned mask, StatxSync sync, struct statx* stx);

// True once statx has been found refused in this process.
bool StatxRefused();
