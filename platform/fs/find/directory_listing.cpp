// One open directory listing: getdents64 into a fixed buffer, decoded one record at a time.
#include "platform/fs/find/directory_listing.h"

#include <fcntl.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/fs/base/descriptor_room.h"

namespace {

// The listings now open, with their ids: a few (one per level of a walk), so a plain vector
// searched from its end beats a hash map, which allocated a node for every listing.
using OpenList = std::vector<std::pair<int, DirectoryListing*>>;

OpenList& OpenListings() {
  static OpenList open;
  return open;
}

// One descriptor the listings hold back while any is open, for an entry's type lookup on a
// file system that reports no types: each such lookup holds a descriptor for a moment, and
// a listing that gives way reads the rest of its entries first. Without it, a table full of
// listings leaves every one waiting on another to give way.
UniqueFd& LookupReserve() {
  static UniqueFd reserve;
  return reserve;
}

// Takes the reserve when it is not held and a descriptor is free.
void TakeLookupReserve() {
  if (!LookupReserve().Valid()) LookupReserve() = UniqueFd(::open("/", O_PATH | O_CLOEXEC));
}

// Closes the reserve for the lookup at hand; true when it was held.
bool CloseLookupReserve() {
  const bool held = LookupReserve().Valid();
  LookupReserve().Reset();
  return held;
}

// Adds `listing` to the open listings. While any listing is open, the listings are the one
// descriptor giver of the rooms below them (a change's parent, the wipe's opens), and they
// hold the lookup reserve.
void AddOpenListing(int id, DirectoryListing* listing) {
  SetDescriptorGiver(&DirectoryListing::GiveUpOneDescriptor);
  TakeLookupReserve();
  OpenListings().emplace_back(id, listing);
}

OpenList::iterator FindListing(int id) {
  OpenList& open = OpenListings();
  for (auto it = open.end(); it != open.begin();)
    if ((--it)->first == id) return it;
  return open.end();
}

// A fresh listing id: counts up from 0 and, after 2^31 listings, starts over at 0.
int NextListingId() {
  static unsigned next = 0;
  return static_cast<int>(next++ & 0x7FFFFFFFu);
}

void Fill(WIN32_FIND_DATAA* data, const char* name, std::size_t length, bool directory, int id) {
  data->dwFileAttributes = directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  data->nFileSizeHigh = 0;
  data->nFileSizeLow = 0;
  std::memcpy(data->cFileName, name, length);
  data->cFileName[length] = '\0';
  data->listingId = id;
}

// Most bytes of subdirectory names a listing keeps (four bytes and the name each): about
// 300,000 subdirectories of ten-byte names, whatever the number of files beside them. A
// directory with more is read again by the second pass, so memory stays bounded.
constexpr std::size_t kSubdirectoryBytes = 4 * 1024 * 1024;

// The subdirectories a listing keeps for the walk's second pass, which descends into them
// alone (engine/walk_tree.h), within kSubdirectoryBytes.
std::unique_ptr<ListingCopy> SubdirectoryCopy() {
  return std::make_unique<ListingCopy>(kSubdirectoryBytes);
}

}  // namespace

DirectoryListing::DirectoryListing(UniqueFd dir, std::string_view dirText, bool atRoot,
                                   const DirectoryStamp* stamp, std::uint64_t mountGeneration)
    : HandleObject(HandleKind::Listing),
      m_id(NextListingId()),
      m_dir(std::move(dir)),
      m_dirText(dirText),
      m_atRoot(atRoot),
      m_reader(std::make_unique<DirectoryReader>(m_dir.Get(), dirText.size())),
      m_subdirectories(stamp && !atRoot ? SubdirectoryCopy() : nullptr),
      m_stamp(stamp ? *stamp : DirectoryStamp{}),
      m_mountGeneration(mountGeneration),
      m_dotsLeft(atRoot ? 0 : 2) {
  AddOpenListing(m_id, this);
}

DirectoryListing::DirectoryListing(UniqueFd handle, std::string_view dirText,
                                   std::unique_ptr<ListingCopy> copy, const DirectoryStamp& stamp,
                                   std::uint64_t mountGeneration, const ReadMoment& moment)
    : HandleObject(HandleKind::Listing),
      m_id(NextListingId()),
      m_dir(std::move(handle)),
      m_dirText(dirText),
      m_atRoot(false),
      m_copy(std::move(copy)),
      m_subdirectories(SubdirectoryCopy()),
      m_stamp(stamp),
      m_mountGeneration(mountGeneration),
      m_moment(moment),
      m_dotsLeft(2) {
  AddOpenListing(m_id, this);
}

DirectoryListing::~DirectoryListing() {
  m_cacheHold.reset();
  const auto it = FindListing(m_id);
  if (it != OpenListings().end()) OpenListings().erase(it);
  if (OpenListings().empty()) CloseLookupReserve();
  if (m_atRoot || m_secondPass) return;
  // kept only when every entry was yielded, from the disk or from a copy
  const bool whole = !m_gaveUp && m_subdirectories && m_readToEnd;
  KeepClosedListing(m_dirText, std::move(m_dir), whole ? &m_stamp : nullptr, m_mountGeneration,
                    m_moment, whole ? std::move(m_subdirectories) : nullptr);
}

void DirectoryListing::MarkSecondPass() {
  m_secondPass = true;
  m_subdirectories.reset();
}

void DirectoryListing::HoldCache(std::unique_ptr<ListingCacheHold> hold) {
  m_cacheHold = std::move(hold);
}

bool DirectoryListing::GiveUpOneDescriptor() {
  if (CloseKeptListing()) return true;
  for (auto& [id, listing] : OpenListings())
    if (listing->CloseAfterReadingRest()) return true;
  return CloseLookupReserve();  // taken again as soon as a descriptor is free
}

bool DirectoryListing::CloseAfterReadingRest() {
  if (!m_dir.Valid() || m_reading) return false;
  if (m_reader) {
    // the rest of the entries, read now and yielded from memory
    auto rest = std::make_unique<ListingCopy>(ListingCopy::kUnbounded);
    DirectoryEntry entry;
    while (NextEntry(&entry)) rest->Add(entry);
    m_copy = std::move(rest);
    if (m_reader->OutOfDescriptors()) return false;  // an entry's type waits: the copy, then the reader
    m_reader.reset();
  }
  m_gaveUp = true;
  m_dir.Reset();
  return true;
}

const DirectoryListing* DirectoryListing::FindOpen(int id) {
  const auto it = FindListing(id);
  return it == OpenListings().end() ? nullptr : it->second;
}

bool DirectoryListing::Next(WIN32_FIND_DATAA* data) {
  if (m_dotsLeft > 0) {
    const char* dots = m_dotsLeft == 2 ? "." : "..";
    Fill(data, dots, std::strlen(dots), true, m_id);
    --m_dotsLeft;
    return true;
  }
  DirectoryEntry entry;
  if (!NextEntry(&entry)) return false;
  if (m_subdirectories && entry.directory && !m_subdirectories->Add(entry))
    m_subdirectories.reset();  // past the bound: nothing is kept, the second pass reads again
  Fill(data, entry.name, entry.length, entry.directory, m_id);
  return true;
}

bool DirectoryListing::NextEntry(DirectoryEntry* entry) {
  // a copy first (a kept or a reader's, or the entries read ahead when another holder asked
  // for this listing's descriptor), then the reader when one is left
  if (m_copy && m_copy->Next(entry)) return true;
  if (!m_reader) {
    m_readToEnd = true;
    return false;
  }
  // an entry whose type needs a descriptor takes the reserve's, or waits while another
  // holder gives one up; this listing, in the middle of its read, is never the one asked.
  // The lookup's descriptor is closed again once the entry is typed: the reserve is retaken.
  m_reading = true;
  bool next = m_reader->Next(entry);
  while (!next && m_reader->OutOfDescriptors() && (CloseLookupReserve() || ::GiveUpOneDescriptor()))
    next = m_reader->Next(entry);
  TakeLookupReserve();
  m_reading = false;
  if (next) return true;
  m_readToEnd = !m_reader->Failed();
  return false;
}
