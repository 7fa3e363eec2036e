// The listings' door to the speed cache, served by listing reuse and read-ahead.
#include "platform/fs/find/listing_cache.h"

#include <utility>

#include "platform/fs/cache/fresh_copies.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/resolve/mount_watch.h"

namespace {

class ReadAheadHold final : public ListingCacheHold {
 public:
  explicit ReadAheadHold(std::unique_ptr<ReadAhead> readAhead) : m_readAhead(std::move(readAhead)) {}

 private:
  std::unique_ptr<ReadAhead> m_readAhead;  // stopped and let go when the root listing closes
};

}  // namespace

StampedDirectory ResolveListedDirectory(int rootFd, const std::string& relative, bool reusable) {
  // README S8: the generation first, so that a mount after it shows at the second listing
  const std::uint64_t mounts = MountTableGeneration();
  StampedDirectory dir = ResolveStamped(rootFd, relative, reusable);
  dir.mountGeneration = mounts;
  return dir;
}

bool NoteListingOpened(std::string_view dirText, bool atRoot) {
  const bool secondPass = ForgetKeptListingUnlessSecondPass(dirText);
  if (!secondPass && !atRoot && ReadAhead::Active()) ReadAhead::Active()->ReachedStartingReaders();
  return secondPass;
}

std::unique_ptr<ListingCopy> ReusableCopy(std::string_view dirText, char letter,
                                             const std::string& relative,
                                             const DirectoryStamp* stamp) {
  // the one kept when this same path's listing closed last (a walk's second pass), else a
  // reader's (its first pass)
  std::unique_ptr<ListingCopy> copy = TakeKeptListing(dirText, stamp);
  if (copy || !stamp || !ListingReuseEnabled() || !ReadAhead::Active()) return copy;
  copy = ReadAhead::Active()->TakeReaderCopy(letter, relative, *stamp);
  if (copy) CountReusedListing();
  return copy;
}

bool TakeCopyAsRead(char letter, const std::string& relative, std::unique_ptr<ListingCopy>* copy,
                    DirectoryStamp* stamp, ReadMoment* moment) {
  if (!ListingReuseEnabled() || !ReadAhead::Active()) return false;
  ReaderCopies::AsRead taken =
      ReadAhead::Active()->TakeCopyAsRead(letter, relative, Freshness::Now(ReadAhead::ActiveSerial()));
  if (!taken.copy) return false;
  CountReusedListing();
  *copy = std::move(taken.copy);
  *stamp = taken.stamp;
  *moment = taken.moment;
  return true;
}

void KeepListing(std::string_view dirText, UniqueFd dir, const DirectoryStamp* stamp,
                 std::uint64_t mountGeneration, const ReadMoment& moment,
                 std::unique_ptr<ListingCopy> copy) {
  KeepClosedListing(dirText, std::move(dir), stamp, mountGeneration, moment, std::move(copy));
}

bool TakeSecondListing(std::string_view dirText, UniqueFd* handle, DirectoryStamp* stamp,
                       std::uint64_t* mountGeneration, ReadMoment* moment,
                       std::unique_ptr<ListingCopy>* copy) {
  KeptSecondListing second = TakeUnchangedKeptListing(dirText);
  if (!second.copy) return false;
  *handle = std::move(second.handle);
  *stamp = second.stamp;
  *mountGeneration = second.mountGeneration;
  *moment = second.moment;
  *copy = std::move(second.copy);
  return true;
}

std::unique_ptr<ListingCacheHold> HoldDriveReadAhead(int rootFd, char letter) {
  if (!ReadAheadEnabled() || ReadAhead::Active()) return nullptr;
  std::unique_ptr<ReadAhead> readAhead = ReadAhead::Start(rootFd, letter);
  if (!readAhead) return nullptr;  // no reader could start: the walk reads alone
  return std::make_unique<ReadAheadHold>(std::move(readAhead));
}
