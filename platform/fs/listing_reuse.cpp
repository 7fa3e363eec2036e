#include "platform/fs/listing_reuse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <string>

namespace {

#ifndef STATX_MNT_ID
constexpr unsigned kStatxMountId = 0x00001000U;  // STATX_MNT_ID, for older headers
#else
constexpr unsigned kStatxMountId = STATX_MNT_ID;
#endif
constexpr unsigned kStampMask = STATX_INO | STATX_CTIME | STATX_MTIME | kStatxMountId;

// The last closed listing and what may be reused of it.
struct KeptListing {
  std::string                  dirText;  // its path text; empty when none is kept
  UniqueFd                     dir;      // its handle, holding the inode while kept
  DirectoryStamp               stamp;    // its settled stamp (valid while copy is set)
  std::unique_ptr<ListingCopy> copy;     // its whole copy; null when nothing may be reused
};

struct ReuseState {
  bool         enabled = true;  // reuse is on
  std::int64_t shiftNs = 0;     // tests: the settled clock runs this far ahead
  KeptListing  kept;            // the last closed listing
  std::uint64_t reused = 0;     // listings served from a copy
};

ReuseState& State() {
  static ReuseState state;
  return state;
}

std::int64_t Nanoseconds(std::int64_t sec, std::uint32_t nsec) {
  return sec * 1'000'000'000 + nsec;
}

bool ReadStamp(int fd, DirectoryStamp* stamp) {
  struct statx stx;
  if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, kStampMask, &stx) != 0) return false;
  if ((stx.stx_mask & kStampMask) != kStampMask) return false;
  stamp->mountId = stx.stx_mnt_id;
  stamp->inode = stx.stx_ino;
  stamp->ctimeSec = stx.stx_ctime.tv_sec;
  stamp->ctimeNsec = stx.stx_ctime.tv_nsec;
  stamp->mtimeSec = stx.stx_mtime.tv_sec;
  stamp->mtimeNsec = stx.stx_mtime.tv_nsec;
  return true;
}

bool SameStamp(const DirectoryStamp& a, const DirectoryStamp& b) {
  return a.mountId == b.mountId && a.inode == b.inode && a.ctimeSec == b.ctimeSec &&
         a.ctimeNsec == b.ctimeNsec && a.mtimeSec == b.mtimeSec && a.mtimeNsec == b.mtimeNsec;
}

}  // namespace

bool StampSettledDirectory(int fd, DirectoryStamp* stamp) {
  const ReuseState& s = State();
  if (!s.enabled) return false;
  // clock first: a change after the stamp is stamped at this time or later
  struct timespec now;
  if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0 || !ReadStamp(fd, stamp)) return false;
  const std::int64_t settledBefore =
      Nanoseconds(now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec)) + s.shiftNs -
      kSettledMarginNs;
  return Nanoseconds(stamp->ctimeSec, stamp->ctimeNsec) <= settledBefore &&
         Nanoseconds(stamp->mtimeSec, stamp->mtimeNsec) <= settledBefore;
}

void KeepClosedListing(std::string_view dirText, UniqueFd dir, const DirectoryStamp* stamp,
                       std::unique_ptr<ListingCopy> copy) {
  KeptListing& kept = State().kept;
  kept.dirText.assign(dirText.data(), dirText.size());
  const bool reusable = stamp && copy && copy->Whole() && State().enabled;
  kept.dir = reusable ? std::move(dir) : UniqueFd();
  kept.stamp = reusable ? *stamp : DirectoryStamp{};
  kept.copy = reusable ? std::move(copy) : nullptr;
}

bool IsLastClosedListing(std::string_view dirText) {
  const KeptListing& kept = State().kept;
  return !kept.dirText.empty() && kept.dirText == dirText;
}

std::unique_ptr<ListingCopy> TakeKeptListing(std::string_view dirText, int fd) {
  KeptListing& kept = State().kept;
  std::unique_ptr<ListingCopy> copy = std::move(kept.copy);
  const bool samePath = IsLastClosedListing(dirText);
  kept.dirText.clear();
  kept.dir.Reset();
  DirectoryStamp now;
  if (!copy || !samePath || fd < 0 || !ReadStamp(fd, &now) || !SameStamp(now, kept.stamp))
    return nullptr;
  ++State().reused;
  return copy;
}

std::uint64_t ReusedListings() { return State().reused; }

void EnableListingReuse(bool enabled) {
  State().enabled = enabled;
  if (!enabled) State().kept = KeptListing{};
}

void ShiftReuseClock(std::int64_t seconds) { State().shiftNs = seconds * 1'000'000'000; }
