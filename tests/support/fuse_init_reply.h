// The answer to the kernel's FUSE INIT, written once for every FUSE server here (the tests'
// stalling and holding file systems, fuse_wire.cpp, and the benchmark's slow disk,
// bench/delayfs.cpp, which includes this file by its path): the kernel's own protocol
// version, the read-ahead it offered, and those of the offered flags the server grants.
#pragma once

#include <linux/fuse.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// What a server grants beyond the fixed fields.
struct FuseInitGrant {
  std::uint32_t flags;                // granted where the kernel offered them
  std::uint16_t maxBackground;        // requests the kernel may have outstanding
  std::uint16_t congestionThreshold;  // ... before it counts the connection congested
  std::uint16_t maxPages = 0;         // pages a request may carry (with FUSE_MAX_PAGES)
};

// The INIT reply's body for the request `in` with its `body`.
inline fuse_init_out FuseInitAnswer(const fuse_in_header& in, const char* body,
                                    const FuseInitGrant& grant) {
  fuse_init_in init{};
  std::memcpy(&init, body, std::min<std::size_t>(sizeof init, in.len - sizeof in));
  fuse_init_out out{};
  out.major = FUSE_KERNEL_VERSION;
  out.minor = FUSE_KERNEL_MINOR_VERSION;
  out.max_readahead = init.max_readahead;
  out.flags = init.flags & grant.flags;
  out.max_background = grant.maxBackground;
  out.congestion_threshold = grant.congestionThreshold;
  out.max_write = 4096;
  out.time_gran = 1;
  out.max_pages = grant.maxPages;
  return out;
}
