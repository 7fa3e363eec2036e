// The listings read-ahead readers keep for the walk: each directory's copy and its stamp,
// held until the walk's first listing of that directory takes it (listing_reuse.h says when
// a copy may stand for a listing), within a fixed byte budget.
//
//   reader:  Begin(D) ... read D ... Finish(D, key, stamp, copy)   (or Finish(D): nothing)
//   walk:    Take(D, fresh stamp)   waits while a reader is reading D, then takes D's copy
//            if its stamp is the fresh one; the copy leaves the store either way
//
// Each copy carries its directory's walk key (read_ahead.h): the walk lists directories in
// key order, so when it takes D every copy of a smaller key is one it has passed without
// taking (its directory changed, or the walk read it first) and is dropped.
// Safe to call from any thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fs/listing_copy.h"
#include "platform/fs/listing_reuse.h"

class ReaderCopies {
 public:
  // Bytes the kept copies may hold together (names, keys and bookkeeping): a copy that
  // would pass it is not kept, and the walk reads that directory itself.
  static constexpr std::size_t kBudget = 2 * 1024 * 1024;

  // A reader starts reading `relative` (held by the reader until its Finish): a Take of it
  // waits for the Finish.
  void Begin(const std::string& relative);
  // The reader is done with `relative`, whose walk key is `key`; with a stamp and a whole
  // copy, keeps them.
  void Finish(const std::string& relative, const std::string& key = std::string(),
              const DirectoryStamp* stamp = nullptr, std::unique_ptr<ListingCopy> copy = nullptr);

  // The copy of `relative` when its stamp is `fresh`, else nullptr; nothing of `relative`
  // stays kept. Waits while a reader is reading `relative`. When a copy of `relative` was
  // kept, sets `walkKey` to its key and drops every copy of a smaller key.
  std::unique_ptr<ListingCopy> Take(const std::string& relative, const DirectoryStamp& fresh,
                                    std::string* walkKey);

 private:
  struct Kept {
    std::string                  key;    // the directory's walk key
    DirectoryStamp               stamp;  // the reader's settled stamp
    std::unique_ptr<ListingCopy> copy;   // the reader's whole copy
    std::size_t                  cost;   // bytes counted against kBudget
  };

  bool Reading(const std::string& relative) const;  // under m_mutex
  // Removes `relative` from m_reading; false when it was not there. Under m_mutex.
  bool EndReading(const std::string& relative);

  std::mutex                            m_mutex;    // guards everything below
  std::condition_variable               m_done;     // a reader finished a directory
  std::vector<const std::string*>       m_reading;  // directories being read (one per reader)
  std::unordered_map<std::string, Kept> m_kept;     // copies waiting for the walk
  std::map<std::string, std::string>    m_byKey;    // walk key -> relative, of m_kept
  std::size_t                           m_bytes = 0;  // sum of m_kept's costs
};
