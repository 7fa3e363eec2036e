// The id of the mount an open file lies on, as /proc/self/mountinfo numbers its mounts.
#pragma once

#include <cstdint>

// Sets `id` to the mount id of the open file `fd` (any open mode, O_PATH included): from
// statx where the kernel reports it, else from /proc/self/fdinfo. False when neither tells.
// Neither way sends a request to the file system `fd` lies on (statx runs with
// AT_STATX_DONT_SYNC and AT_NO_AUTOMOUNT), so it is safe on a stalled server's mount.
bool MountIdOf(int fd, std::uint64_t* id);

// Chooses statx (the default) or /proc/self/fdinfo alone; for tests that cover both.
void UseStatxMountId(bool enabled);
