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
// statx where the kernel reports it, else from the calling thread's own descriptor table
// (/proc/thread-self/fdinfo: a read-ahead reader's table is its own). False when neither
// tells. Neither way sends a request to the file system `fd` lies on (statx asks the cache
// alone, handle_statx.h), so it is safe on a stalled server's mount.
bool MountIdOf(int fd, std::uint64_t* id);
