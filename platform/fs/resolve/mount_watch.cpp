// The mount table's generation, moved on by polls of /proc/self/mountinfo.
#include "platform/fs/resolve/mount_watch.h"

#include <fcntl.h>
#include <poll.h>

#include <atomic>

#include "platform/fs/base/unique_fd.h"

namespace {

// A generation is handed out only while the file is open, and it moves on whenever the
// file is let go, so a generation from before a gap in the watch never matches one after.
struct MountWatch {
  UniqueFd      file;            // /proc/self/mountinfo, polled only
  std::uint64_t generation = 1;  // moves on at each change a poll sees, and when the watch
                                 // is let go
  std::atomic<std::uint64_t> seen{kNoMountWatch};  // `generation` while the file is open
};

MountWatch& Watch() {
  static MountWatch watch;
  return watch;
}

// Opens the watch when it is not open; false when it cannot be.
bool Opened() {
  MountWatch& watch = Watch();
  if (!watch.file.Valid()) {
    watch.file = UniqueFd(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    if (!watch.file.Valid()) return false;
    watch.seen = watch.generation;
  }
  return true;
}

}  // namespace

std::uint64_t MountTableGeneration() { return Opened() ? Watch().generation : kNoMountWatch; }

std::uint64_t PollMountTable() {
  if (!Opened()) return kNoMountWatch;
  MountWatch& watch = Watch();
  struct pollfd poll{watch.file.Get(), POLLPRI, 0};
  const int ready = ::poll(&poll, 1, 0);
  if (ready < 0 || (poll.revents & POLLNVAL) != 0) {  // cannot tell: changed, watch again
    watch.file.Reset();
    ++watch.generation;
    watch.seen = kNoMountWatch;
    return kNoMountWatch;
  }
  if ((poll.revents & (POLLERR | POLLPRI)) != 0) {
    ++watch.generation;
    watch.seen = watch.generation;
  }
  return watch.generation;
}

// README S8: a mount or an unmount since `generation` sends the second pass to the root
bool MountTableUnchangedSince(std::uint64_t generation) {
  if (generation == kNoMountWatch) return false;
  return PollMountTable() == generation;
}

std::uint64_t MountGenerationSeen() { return Watch().seen.load(); }
