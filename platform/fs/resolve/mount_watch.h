// Whether the process's mount table may have changed since a moment: a mount or an unmount
// anywhere in its mount namespace (one made by any process, or propagated into it).
//
//   MountTableGeneration()            a number read at a moment t (nothing is asked)
//   MountTableUnchangedSince(g)       true only when no mount or unmount happened after the
//                                     moment g was read
//   PollMountTable()                  one poll: the generation now
//   MountGenerationSeen()             any thread: the generation as the last poll left it
//
// The kernel marks /proc/self/mountinfo readable with an error (POLLERR | POLLPRI) once its
// namespace's mount table changed since the file was opened or last polled; each poll that
// sees the mark moves the generation on. The file is opened at the first call, before any
// generation is handed out, and the process never changes its mount namespace afterwards
// (the program never does). Where the file cannot be opened or polled, every answer is
// "changed". Listing thread only, but for MountGenerationSeen.
#pragma once

#include <cstdint>

// No watch could be opened: a generation that is never unchanged.
inline constexpr std::uint64_t kNoMountWatch = 0;

// The current generation (kNoMountWatch when there is no watch). Asks the kernel nothing
// once the watch is open.
std::uint64_t MountTableGeneration();

// True when `generation` is not kNoMountWatch and no change to the mount table happened
// after it was read. One poll.
bool MountTableUnchangedSince(std::uint64_t generation);

// Polls the table once and returns the generation now (kNoMountWatch: no watch).
std::uint64_t PollMountTable();

// The generation the last poll or open left, read from any thread (kNoMountWatch before
// the watch is open, or while it cannot be). A mount made after that poll is not in it: a
// later poll moves the generation past it.
std::uint64_t MountGenerationSeen();
