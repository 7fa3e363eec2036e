// Listing reuse: directory stamps, the last closed listing kept, and the rule that yields a copy.
#include "platform/fs/cache/listing_reuse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <string>

#include "platform/fs/cache/fresh_copies.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/resolve/handle_statx.h"
#include "platform/fs/resolve/mount_id.h"
#include "platform/fs/resolve/mount_watch.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/verify.h"

namespace {

constexpr unsigned kStampMask = STATX_INO | STATX_CTIME | STATX_MTIME | kStatxMountId;

// The last closed listing and what may be reused of it.
struct KeptListing {
  std::string                  dirText;  // its path text; empty when none is kept
  UniqueFd                     dir;      // its handle, holding the inode while kept
  DirectoryStamp               stamp;    // its settled stamp (valid while copy is set)
  std::uint64_t                mounts = kNoMountWatch;  // mount table generation before
                                                         // its resolution
  ReadMoment                   moment;   // a copy taken as read (dir then invalid)
  std::unique_ptr<ListingCopy> copy;     // its subdirectories; null when nothing may be reused
};

struct ReuseState {
  std::atomic<bool>         enabled{true};  // reuse is on (read by the readers too)
  std::atomic<std::int64_t> shiftNs{0};     // tests: the settled clock runs this far ahead
  KeptListing               kept;           // the last closed listing
  std::uint64_t             reused = 0;     // listings served from a copy
};

ReuseState& State() {
  static ReuseState state;
  return state;
}

// True when `dirText` is the path of the listing closed last, kept for its second pass.
bool IsLastClosedListing(std::string_view dirText) {
  const KeptListing& kept = State().kept;
  return !kept.dirText.empty() && kept.dirText == dirText;
}

std::int64_t Nanoseconds(std::int64_t sec, std::uint32_t nsec) {
  return sec * 1'000'000'000 + nsec;
}

bool StampFromStatx(const struct statx& stx, DirectoryStamp* stamp) {
  if ((stx.stx_mask & kStampMask) != kStampMask) return false;
  stamp->mountId = stx.stx_mnt_id;
  stamp->inode = stx.stx_ino;
  stamp->ctimeSec = stx.stx_ctime.tv_sec;
  stamp->ctimeNsec = stx.stx_ctime.tv_nsec;
  stamp->mtimeSec = stx.stx_mtime.tv_sec;
  stamp->mtimeNsec = stx.stx_mtime.tv_nsec;
  return true;
}

}  // namespace

namespace {

// `open` (DirectoryHandleBeneath or OpenDirectoryToRead) of `relative` below `rootFd`,
// stamped, the coarse clock read first.
template <class Open>
StampedDirectory Stamped(int rootFd, const std::string& relative, bool reusable, Open open) {
  // clock first: a change after the stamp is stamped at this time or later
  struct timespec now;
  const bool clock = ::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0;
  StampedDirectory dir;
  struct statx stx;
  dir.handle = open(rootFd, relative, kStampMask, &stx);
  if (!dir.handle.Valid()) return dir;
  dir.stamped = StampFromStatx(stx, &dir.stamp);
  if (!dir.stamped || !clock || !reusable || !ListingReuseEnabled()) return dir;
  const std::int64_t settledBefore =
      Nanoseconds(now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec)) + State().shiftNs.load() -
      kSettledMarginNs;
  // README U1: settled, so every later change stamps a later ctime
  dir.settled = Nanoseconds(dir.stamp.ctimeSec, dir.stamp.ctimeNsec) <= settledBefore &&
                Nanoseconds(dir.stamp.mtimeSec, dir.stamp.mtimeNsec) <= settledBefore;
  return dir;
}

}  // namespace

StampedDirectory ResolveStamped(int rootFd, const std::string& relative, bool reusable) {
  return Stamped(rootFd, relative, reusable, DirectoryHandleBeneath);
}

StampedDirectory OpenStampedToRead(int rootFd, const std::string& relative, bool reusable) {
  return Stamped(rootFd, relative, reusable, OpenDirectoryToRead);
}

bool ListingReuseEnabled() { return State().enabled.load(std::memory_order_relaxed); }

// README U1 (ctime: the guarantee), U2 (mount id, inode), U3 (mtime: belt and braces)
bool SameStamp(const DirectoryStamp& a, const DirectoryStamp& b) {
  return a.mountId == b.mountId && a.inode == b.inode && a.ctimeSec == b.ctimeSec &&
         a.ctimeNsec == b.ctimeNsec && a.mtimeSec == b.mtimeSec && a.mtimeNsec == b.mtimeNsec;
}

void KeepClosedListing(std::string_view dirText, UniqueFd dir, const DirectoryStamp* stamp,
                       std::uint64_t mountGeneration, const ReadMoment& moment,
                       std::unique_ptr<ListingCopy> copy) {
  KeptListing& kept = State().kept;
  kept.dirText.assign(dirText.data(), dirText.size());
  // README U5: only a whole copy is ever kept
  const bool reusable = stamp && copy && copy->Whole() && ListingReuseEnabled();
  kept.dir = reusable ? std::move(dir) : UniqueFd();
  kept.stamp = reusable ? *stamp : DirectoryStamp{};
  kept.mounts = reusable ? mountGeneration : kNoMountWatch;
  kept.moment = reusable ? moment : ReadMoment();
  kept.copy = reusable ? std::move(copy) : nullptr;
}

namespace {

// The kept listing handed over as a second pass, and forgotten: its handle (none for a copy
// taken as read, which hands its moment instead), stamp, mount generation and copy; counted
// as reused.
KeptSecondListing HandOverKeptListing(KeptListing* kept) {
  KeptSecondListing second;
  second.handle = std::move(kept->dir);
  second.stamp = kept->stamp;
  second.mountGeneration = kept->mounts;
  if (!second.handle.Valid()) second.moment = kept->moment;  // a copy taken as read: its moment
  second.copy = std::move(kept->copy);
  kept->dirText.clear();
  ++State().reused;
  return second;
}

}  // namespace

KeptSecondListing TakeUnchangedKeptListing(std::string_view dirText) {
  KeptSecondListing second;
  KeptListing& kept = State().kept;
  // README U4: only for its own path text
  if (!kept.copy || !IsLastClosedListing(dirText) || !ListingReuseEnabled()) return second;
  // a reader's copy taken as read, kept with no handle: as read again while still fresh
  if (!kept.dir.Valid()) {
    if (!Freshness::Now(ReadAhead::ActiveSerial()).Admits(kept.moment)) return second;
    return HandOverKeptListing(&kept);
  }
  // README S8: no mount made or removed since before the kept listing's resolution ...
  if (!MountTableUnchangedSince(kept.mounts)) return second;
  // ... and the kept handle's stamp, read again now, the one taken before it was read
  struct statx stx;
  DirectoryStamp now;
  if (!HandleStatus(kept.dir.Get(), kStampMask | STATX_TYPE, StatxSync::Current, &stx) ||
      !StampFromStatx(stx, &now) || !SameStamp(now, kept.stamp))
    return second;
  // README U5: whatever the stamps say, a copy that lacks entries never stands for a listing
  TOLVANE_VERIFY(kept.copy->Whole(), "only a whole copy is reused");
  return HandOverKeptListing(&kept);
}

bool CloseKeptListing() {
  KeptListing& kept = State().kept;
  const bool held = kept.dir.Valid();
  kept.dir.Reset();
  kept.copy.reset();
  return held;
}

bool ForgetKeptListingUnlessSecondPass(std::string_view dirText) {
  if (IsLastClosedListing(dirText)) return true;
  ForgetKeptListing();
  return false;
}

void ForgetKeptListing() { State().kept = KeptListing{}; }

std::unique_ptr<ListingCopy> TakeKeptListing(std::string_view dirText, const DirectoryStamp* fresh) {
  KeptListing& kept = State().kept;
  std::unique_ptr<ListingCopy> copy = std::move(kept.copy);
  // README U4: the kept listing is asked about only for its own path text
  const bool samePath = IsLastClosedListing(dirText);
  kept.dirText.clear();
  kept.dir.Reset();
  if (!copy || !samePath || !fresh || !SameStamp(*fresh, kept.stamp)) return nullptr;
  TOLVANE_VERIFY(copy->Whole(), "only a whole copy is reused");  // README U5
  ++State().reused;
  return copy;
}

void CountReusedListing() { ++State().reused; }

std::uint64_t ReusedListings() { return State().reused; }

void EnableListingReuse(bool enabled) {
  State().enabled = enabled;
  if (!enabled) State().kept = KeptListing{};
}

void ShiftReuseClock(std::int64_t seconds) { State().shiftNs = seconds * 1'000'000'000; }
