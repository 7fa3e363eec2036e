// The waits' mark: the waits in progress in its low bits, a count of begins and ends above.
#include "platform/fs/base/user_waits.h"

#include <atomic>

namespace {

constexpr std::uint64_t kDepthBits = 16;                          // waits in progress
constexpr std::uint64_t kDepthMask = (std::uint64_t{1} << kDepthBits) - 1;
constexpr std::uint64_t kStep = std::uint64_t{1} << kDepthBits;   // one begin or end

std::atomic<std::uint64_t> g_mark{0};

}  // namespace

// one atomic step each: a reader sees the wait begun and counted together, or neither
void BeginUserWait() { g_mark.fetch_add(kStep + 1); }

void EndUserWait() { g_mark.fetch_add(kStep - 1); }

std::uint64_t UserWaitMark() { return g_mark.load(); }

bool NoUserWaitAt(std::uint64_t mark) { return (mark & kDepthMask) == 0; }
