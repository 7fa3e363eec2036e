// The listings read-ahead readers keep for the walk: each directory's copy and its stamp,
// held until the walk's first listing of that directory takes it (listing_reuse.h says when
// a copy may stand for a listing), within a fixed byte budget.
//
//   reader:  Begin(D) ... read D ... Finish(D, key, stamp, moment, copy)   (or Finish(D))
//   walk:    TakeCopyAsRead(D, freshness)     takes D's copy, with no call of the walk's
//                                             own, when its moment is fresh (fresh_copies.h);
//                                             otherwise it stays, for:
//            TakeReaderCopy(D, fresh stamp)   takes D's copy if its stamp is the fresh one;
//            the copy leaves the store either way. A D still being read is given up: the walk reads
//            it itself, and that reader's Finish keeps nothing. The walk never waits for a
//            reader, however long the reader's file system takes.
//
// Each copy carries its directory's walk key (read_ahead.h): the walk lists directories in
// key order, so when it takes D every copy of a smaller key is one it has passed without
// taking (its directory changed, or the walk read it first). Those in D's shard are dropped
// then; those in the other shards stay, holding budget but never yielded (the walk does not
// ask for a passed directory again), until a take in their own shard passes them or the
// read-ahead ends.
// Safe to call from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fs/cache/fresh_copies.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/spinning_mutex.h"
#include "platform/fs/read/listing_copy.h"

class ReaderCopies {
 public:
  // Bytes the kept copies may hold together (names, keys and bookkeeping): a copy that
  // would pass it is not kept, and the walk reads that directory itself. Room for the
  // read-ahead's whole window of small directories 100 levels down, where a walk key holds
  // 400 bytes and a path 200, so that depth alone sends no directory back to the walk.
  static constexpr std::size_t kBudget = 4 * 1024 * 1024;

  // A reader starts reading `relative`: a take of it before the Finish gives it up. A
  // reader that ends without its Finish (memory short) leaves only that mark behind.
  void Begin(const std::string& relative);
  // The reader is done with `relative`, whose walk key is `key`; with a stamp and a whole
  // copy, keeps them.
  void Finish(const std::string& relative, const std::string& key = std::string(),
              const DirectoryStamp* stamp = nullptr, const ReadMoment& moment = ReadMoment(),
              std::unique_ptr<ListingCopy> copy = nullptr);

  // A copy taken as read: its entries, the reader's stamp and moment.
  struct AsRead {
    std::unique_ptr<ListingCopy> copy;    // null: none may stand as read
    DirectoryStamp               stamp;   // the reader's settled stamp
    ReadMoment                   moment;  // when the reader resolved the directory
  };

  // The copy of `relative` when `freshness` admits its moment, taken as TakeReaderCopy
  // takes it; otherwise nothing, and a kept copy stays for TakeReaderCopy. While a reader
  // is reading `relative`, gives that read up and yields nothing.
  AsRead TakeCopyAsRead(const std::string& relative, const Freshness& freshness,
                        std::string* walkKey);

  // The copy of `relative` when its stamp is `fresh`, else nullptr; nothing of `relative`
  // stays kept. Never waits: while a reader is reading `relative`, nullptr. When a copy of
  // `relative` was kept, drops the copies of smaller keys kept in the same shard (the other
  // shards keep theirs) and, when `walkKey` is given, sets it to its key.
  std::unique_ptr<ListingCopy> TakeReaderCopy(const std::string& relative,
                                              const DirectoryStamp& fresh, std::string* walkKey);

 private:
  struct Kept {
    std::string                  key;    // the directory's walk key
    DirectoryStamp               stamp;  // the reader's settled stamp
    ReadMoment                   moment; // when the reader resolved the directory
    std::unique_ptr<ListingCopy> copy;   // the reader's whole copy
    std::size_t                  cost;   // bytes counted against the shard's budget
    std::map<std::string, std::string>::iterator byKey{};  // its entry in m_byKey
  };

  // One part of the store, by a hash of the directory's path: the walk and the readers
  // rarely want the same part at once, so they rarely wait for each other's lock.
  struct Shard {
    SpinningMutex                         m_mutex;     // guards everything below
    std::vector<std::string>              m_reading;   // directories being read (copies: a
                                                       // reader may end without its Finish)
    std::unordered_map<std::string, Kept> m_kept;      // copies waiting for the walk
    std::map<std::string, std::string>    m_byKey;     // walk key -> relative, of kept
    std::size_t                           m_bytes = 0; // sum of kept's costs
    // Nodes the walk took out, freed by the readers that made them (outside the lock): a
    // block freed by another thread than the one that made it costs that thread's arena lock.
    std::vector<std::unordered_map<std::string, Kept>::node_type> m_spentKept;
    std::vector<std::map<std::string, std::string>::node_type>    m_spentKeys;

    bool EndReading(const std::string& relative);  // false when not being read; under mutex
    void DropBefore(const std::string& key);  // this shard's copies of smaller keys; under mutex
    // takes `kept` out of the store (its copy moved out before), sets `walkKey`; under mutex
    void Spend(std::unordered_map<std::string, Kept>::iterator kept, std::string* walkKey);
  };

  static constexpr std::size_t kShards = 16;

  Shard& ShardOf(const std::string& relative);

  std::array<Shard, kShards> m_shards;  // the store, in parts
};
