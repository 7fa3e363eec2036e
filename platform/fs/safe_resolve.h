// Opening a path below a drive root without following any symlink or crossing any mount.
//
// openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV where the kernel has
// it; elsewhere one component at a time with O_NOFOLLOW and a mount check against the root.
#pragma once

#include <string>

#include "platform/fs/unique_fd.h"

// Opens `relative` ("a/b"; "" is the root itself) below `rootFd` with the open `flags`
// (O_CLOEXEC and O_NOFOLLOW are always added). Invalid when any component is a symlink,
// lies on another mount, is missing, or cannot be opened so.
UniqueFd OpenBeneath(int rootFd, const std::string& relative, int flags);

// Opens the absolute path `absolutePath` without following any symlink on it (mounts are
// crossed: a drive's mount path lies on other mounts). Invalid when a component is a symlink.
UniqueFd OpenWithoutSymlinks(const std::string& absolutePath, int flags);

// Chooses openat2 (the default, when the kernel has it) or the component-wise walk; for
// tests that cover both.
void UseOpenat2(bool enabled);
