// One open listing (the object behind a FindFirstFileA handle): records filled one at a time,
// either read from the directory or yielded again from its kept copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/base/find_data.h"
#include "platform/fs/base/handle_registry.h"
#include "platform/fs/base/unique_fd.h"
#include "platform/fs/find/listing_cache.h"
#include "platform/fs/read/directory_reader.h"
#include "platform/fs/read/directory_stamp.h"
#include "platform/fs/read/listing_copy.h"

class DirectoryListing : public HandleObject {
 public:
  // Reads the open directory `dir`, whose drive path is `dirText` ("C:" for a root). Off the
  // root "." and ".." come first; at the root they are left out. With a settled `stamp` of
  // `dir` (cache/listing_reuse.h) its subdirectories are copied, to be kept when the
  // listing closes with `mountGeneration` (the mount table's, read before `dir` was resolved).
  DirectoryListing(UniqueFd dir, std::string_view dirText, bool atRoot,
                   const DirectoryStamp* stamp, std::uint64_t mountGeneration = 0);
  // Yields `copy`, entries of this same directory kept from an earlier listing, whose
  // checked handle is now `handle` (nothing more is read through it) with stamp `stamp`;
  // its subdirectories are copied again to be kept (unless MarkSecondPass). `handle` is
  // invalid for a copy taken as read at `moment` (cache/fresh_copies.h): the listing then
  // holds no descriptor.
  DirectoryListing(UniqueFd handle, std::string_view dirText, std::unique_ptr<ListingCopy> copy,
                   const DirectoryStamp& stamp, std::uint64_t mountGeneration,
                   const ReadMoment& moment = ReadMoment());
  // Stops the read-ahead it holds; off the root, a first listing hands itself to listing
  // reuse.
  ~DirectoryListing() override;

  // Fills `data` with the next entry; false at the end and on a read failure.
  bool Next(WIN32_FIND_DATAA* data);

  // Marks the listing as its directory's second pass, whose subdirectories are not kept:
  // what follows it is never that directory's second pass.
  void MarkSecondPass();

  // Holds `hold` (a root listing's read-ahead, listing_cache.h) until the listing closes.
  void HoldCache(std::unique_ptr<ListingCacheHold> hold);

  // The listings' answer to GiveUpOneDescriptor (base/descriptor_room.h), registered by the
  // first listing that opens: closes one descriptor of the listing thread's table for a
  // listing, a change or an entry's type lookup that found none (EMFILE): first the kept
  // closed listing's, then the oldest open listing's (CloseAfterReadingRest), never that of
  // a listing in the middle of reading, and last the one the listings hold back for entry
  // type lookups (taken again once one is free). False when nothing is left to give up.
  //
  //   walk: FindFirstFileA(D\*.*) ── EMFILE ──> GiveUpOneDescriptor ──> retry
  //         (the same for the parent of a delete or a wipe, the wipe's own opens and an
  //         entry's type lookup)
  //
  // A listing so given up is kept for no reuse; a size lookup of its entries resolves its
  // directory afresh from the root.
  static bool GiveUpOneDescriptor();

  // The open listing whose records carry `id` in listingId, or nullptr once it is closed.
  static const DirectoryListing* FindOpen(int id);

  // The listed directory: opened for reading, or its O_PATH handle when yielding a copy;
  // -1 for a copy taken as read or a listing that gave up its descriptor.
  int DirFd() const { return m_dir.Get(); }
  // Its drive path ("C:\Work").
  const std::string& DirText() const { return m_dirText; }

 private:
  bool NextEntry(DirectoryEntry* entry);  // from the reader or the copy
  bool CloseAfterReadingRest();            // reads the rest into memory, closes m_dir

  int                              m_id;         // this listing's id in its records
  UniqueFd                         m_dir;        // the listed directory (read, not followed)
  std::string                      m_dirText;    // its drive path ("C:\Work")
  bool                             m_atRoot;     // a drive's root (never kept for reuse)
  std::unique_ptr<DirectoryReader> m_reader;     // reads m_dir; null when yielding a copy
  std::unique_ptr<ListingCopy>     m_copy;       // the copy yielded, when yielding one
  std::unique_ptr<ListingCopy>     m_subdirectories;  // the subdirectories yielded, to be kept
  DirectoryStamp                   m_stamp;      // m_dir's settled stamp, when copying or yielding
  std::uint64_t                    m_mountGeneration;  // the mount table's before m_dir's resolution
  ReadMoment                       m_moment;     // of a copy taken as read (m_dir invalid)
  bool                             m_readToEnd = false;  // the end was reached whole
  bool                             m_gaveUp = false;     // m_dir given up: nothing kept
  bool                             m_secondPass = false; // its directory's second pass: not kept
  bool                             m_reading = false;    // inside NextEntry: never given up
  int                              m_dotsLeft;   // "." and ".." still to yield (2 off the root)
  std::unique_ptr<ListingCacheHold> m_cacheHold; // a root listing's readers; stopped first
};
