// Opening a path below a drive root without following any symlink, crossing any mount, or
// sending any request to a file system other than the root's own.
//
// Every resolution, and every step of the component-wise one, first takes an O_PATH |
// O_NOFOLLOW handle (which neither opens the file nor triggers an automount), makes sure
// the handle lies on the root's mount, and only then opens it as asked. With openat2 the
// kernel makes sure (RESOLVE_NO_XDEV answers EXDEV instead of a handle on another mount);
// the walk compares each step's mount id (mount_id.h, which asks the kernel's cache only):
//
//   root ──openat2(O_PATH | O_NOFOLLOW, BENEATH | NO_SYMLINKS | NO_XDEV)─────────────┐
//     or one component at a time: openat(O_PATH | O_NOFOLLOW), mount id, type ────┤
//                                                                                  ▼
//                                          handle on the root's mount ── open "." as asked
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/fs/base/unique_fd.h"

// Opens `relative` ("a/b"; "" is the root itself) below `rootFd` with the open `flags`
// (O_CLOEXEC and O_NOFOLLOW are always added). With O_PATH the checked handle itself is
// returned; otherwise only a directory is opened (a non-directory is handed out as its
// O_PATH handle alone). Invalid when any component is a symlink, lies on another mount, is
// missing, or cannot be opened so.
UniqueFd OpenBeneath(int rootFd, const std::string& relative, int flags);

// The checked O_PATH handle of the directory `relative` below `rootFd`, resolved as
// OpenBeneath resolves, with statx of it for `mask` (STATX_TYPE always added) in `stx`: one
// statx on the openat2 path, where the kernel has already refused other mounts (fstat and the
// fdinfo mount id where statx is refused, handle_statx.h). Invalid
// unless it is a directory on the root's mount and its statx could be read. A listing reads
// it through OpenForReading, or needs no more than this when its entries are already known.
UniqueFd DirectoryHandleBeneath(int rootFd, const std::string& relative, unsigned mask,
                                struct statx* stx);

// Opens the directory `relative` below `rootFd` to read it, with statx of the descriptor
// itself for `mask` (STATX_TYPE always added) in `stx`. Where openat2 is there and the
// kernel refuses automount points before it triggers them (KernelRefusesAutomountsFirst),
// one open: O_RDONLY | O_DIRECTORY | O_NOFOLLOW under RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS |
// RESOLVE_NO_XDEV, which the kernel refuses (EXDEV) at a mount over any component, the last
// included, and at an automount point before it is triggered; elsewhere the checked handle
// (DirectoryHandleBeneath) and "." of it (OpenForReading), which trigger nothing on any
// kernel. Invalid unless it is a directory on the root's mount whose statx could be read.
// The read-ahead's readers open so.
UniqueFd OpenDirectoryToRead(int rootFd, const std::string& relative, unsigned mask,
                             struct statx* stx);

// True when the kernel of release `release` ("6.18.2-amd64") refuses an automount point met
// by an open under RESOLVE_NO_XDEV before it triggers it: Linux 6.18 and later. An earlier
// kernel triggered it first and refused it after (some stable releases carry the fix, but
// their release does not tell, so they are taken as without it).
bool KernelRefusesAutomountsFirst(const char* release);

// Opens the checked directory handle `handle` for reading: "." of it, the very directory,
// with no mount crossed and no automount triggered.
UniqueFd OpenForReading(int handle);

// What one entry of an open directory is, as its O_PATH handle tells.
enum class EntryKind {
  Unreachable,   // missing, or cannot be told
  Directory,     // a directory on the directory's own mount
  NonDirectory,  // anything else on that mount (a symlink itself included)
  MountPoint,    // another mount lies over it: never opened, stat'ed or asked
};

// The O_PATH handle of entry `name` (one component) of the open directory `dirFd`, which
// lies on the mount `dirMount`, and its kind in `kind`. Invalid unless the entry could be
// reached; a handle of kind MountPoint may be held but is never to be stat'ed or opened.
// Nothing is sent to the file system of a mount over the entry.
UniqueFd EntryHandle(int dirFd, const char* name, std::uint64_t dirMount, EntryKind* kind);

// The status of `handle`, an entry's handle from EntryHandle of kind `kind`; false when it
// cannot be read. A mount point's handle is never stat'ed: asked for one, it aborts.
bool StatEntry(int handle, EntryKind kind, struct stat* st);

// Opens the absolute path `absolutePath` without following any symlink on it (mounts are
// crossed: a drive's mount path lies on other mounts). Invalid when a component is a symlink.
UniqueFd OpenWithoutSymlinks(const std::string& absolutePath, int flags);
