// The id of the mount an open file lies on, as /proc/self/mountinfo numbers its mounts.
#pragma once

#include <cstdint>

// Sets `id` to the mount id of the open file `fd` (any open mode, O_PATH included): from
// statx where the kernel reports it, else from /proc/self/fdinfo. False when neither tells.
bool MountIdOf(int fd, std::uint64_t* id);
