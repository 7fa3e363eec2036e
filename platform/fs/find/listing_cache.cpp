// The listings' door to the speed cache, served by listing reuse and read-ahead.
#include "platform/fs/find/listing_cache.h"

#include <utility>

#include "platform/fs/base/descriptor_room.h"
#include "platform/fs/cache/fresh_copies.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/drives/drive_path.h"
#include "platform/fs/resolve/active_drives.h"
#include "platform/fs/resolve/mount_watch.h"

namespace {

class ReadAheadHold final : public ListingCacheHold {
 public:
  explicit ReadAheadHold(std::unique_ptr<ReadAhead> readAhead) : m_readAhead(std::move(readAhead)) {}

 private:
  std::unique_ptr<ReadAhead> m_readAhead;  // stopped and let go when the root listing closes
};

// Serves `source` from the kept listing taken for its second pass; false when none was.
bool ServeFrom(KeptSecondListing second, ListingSource* source) {
  if (!second.copy) return false;
  source->copy = std::move(second.copy);
  source->handle = std::move(second.handle);
  source->stamp = second.stamp;
  source->mountGeneration = second.mountGeneration;
  source->moment = second.moment;
  return true;
}

// Serves `source` from a reader's copy taken as read; false when none was.
bool ServeFrom(ReaderCopies::AsRead taken, ListingSource* source) {
  if (!taken.copy) return false;
  CountReusedListing();
  source->copy = std::move(taken.copy);
  source->stamp = taken.stamp;
  source->mountGeneration = taken.moment.mounts;
  source->moment = taken.moment;
  return true;
}

// The directory resolved afresh from the root and stamped, the mount table's generation
// read first; out of descriptors, a holder gives one up and it is resolved again.
void ResolveAfreshTakingCopy(std::string_view dirText, const DrivePath& dir, ListingSource* source) {
  StampedDirectory resolved;
  AttemptMakingRoom([&] {
    // README S8: the generation first, so that a mount after it shows at the second listing
    const std::uint64_t mounts = MountTableGeneration();
    resolved = ResolveStamped(DriveRootFd(dir.letter), dir.relative, ListingsReusableOn(dir.letter));
    resolved.mountGeneration = mounts;
    return resolved.handle.Valid();
  });
  source->handle = std::move(resolved.handle);
  source->stamp = resolved.stamp;
  source->settled = resolved.settled;
  source->mountGeneration = resolved.mountGeneration;
  // the kept listing (this same path's, closed last: a walk's second pass) or a reader's
  // (its first pass), only with the fresh handle's stamp
  const DirectoryStamp* fresh = source->handle.Valid() && resolved.stamped ? &source->stamp : nullptr;
  source->copy = TakeKeptListing(dirText, fresh);
  if (source->copy || !fresh || !ListingReuseEnabled() || !ReadAhead::Active()) return;
  source->copy = ReadAhead::Active()->TakeReaderCopy(dir.letter, dir.relative, *fresh);
  if (source->copy) CountReusedListing();
}

}  // namespace

ListingSource TakeCopyOrResolve(std::string_view dirText) {
  ListingSource source;
  // a second pass may be served from its first listing, and any other listing forgets it;
  // a first listing brings the walk one directory on: the readers may go one further
  source.secondPass = ForgetKeptListingUnlessSecondPass(dirText);
  if (!source.secondPass && ReadAhead::Active()) ReadAhead::Active()->ReachedStartingReaders();
  // the second pass, from its first listing's kept handle (README S8)
  if (source.secondPass && ServeFrom(TakeUnchangedKeptListing(dirText), &source)) return source;
  DrivePath dir;
  if (!ParseDrivePath(dirText, &dir) || dir.relative.empty()) {
    ForgetKeptListing();
    return source;
  }
  // a reader's copy taken as read, with no call of the walk's own (cache/fresh_copies.h)
  if (ListingReuseEnabled() && ReadAhead::Active() &&
      ServeFrom(ReadAhead::Active()->TakeCopyAsRead(dir.letter, dir.relative,
                                                    Freshness::Now(ReadAhead::ActiveSerial())),
                &source))
    return source;
  ResolveAfreshTakingCopy(dirText, dir, &source);
  return source;
}

std::unique_ptr<ListingCacheHold> HoldDriveReadAhead(int rootFd, char letter) {
  if (!ReadAheadEnabled() || ReadAhead::Active()) return nullptr;
  std::unique_ptr<ReadAhead> readAhead = ReadAhead::Start(rootFd, letter);
  if (!readAhead) return nullptr;  // no reader could start: the walk reads alone
  return std::make_unique<ReadAheadHold>(std::move(readAhead));
}
