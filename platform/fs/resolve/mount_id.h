// The id of the mount an open file lies on, as /proc/self/mountinfo numbers its mounts.
#pragma once

#include <sys/stat.h>

#include <cstdint>

// statx's mask bit for the mount id (STATX_MNT_ID), also where the C library's headers
// predate it.
#ifndef STATX_MNT_ID
constexpr unsigned kStatxMountId = 0x00001000U;
#else
constexpr unsigned kStatxMountId = STATX_MNT_ID;
#endif

// Sets `id` to the mount id of the open file `fd` (any open mode, O_PATH included): from
// statx where the kernel reports it, else from /proc/self/fdinfo. False when neither tells.
// Neither way sends a request to the file system `fd` lies on (statx runs with
// AT_STATX_DONT_SYNC and AT_NO_AUTOMOUNT), so it is safe on a stalled server's mount.
bool MountIdOf(int fd, std::uint64_t* id);
