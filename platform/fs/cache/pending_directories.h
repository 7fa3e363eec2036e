// The read-ahead's pending directories, nearest first in the walk's order (read_ahead.h,
// Walk keys), kept without an allocation per directory:
//
//   reader, outside the crew's lock          under the crew's lock
//   ───────────────────────────────          ─────────────────────
//   batch = spare one (or a new one)
//   Reset(batch, parent D)
//   Add(batch, place, name) per              Add(batch): D's subdirectories join the queue
//     subdirectory of D: one arena of          at once; past the limit the farthest go
//     names, one record each
//                                            TakeNearest(&dir): the nearest, written into the
//                                              reader's own strings (no allocation once
//                                              they have grown); a batch whose names are
//                                              all taken or dropped becomes a spare one
//
// A batch holds one directory's subdirectories in listing order, which is their walk-key
// order, so a batch is read from its front; the queue is a heap of batches by the key of
// their first pending subdirectory. A batch keeps its arena until its last name is taken:
// the ones partly taken lie on the path the readers are descending (a nearer batch is always
// a deeper one), so they hold at most the names of a path's worth of directories.
// A plain structure: the crew's lock guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PendingDirectories {
 public:
  // A directory to read.
  struct Directory {
    std::string key;                  // its walk key
    std::string relative;             // "a/b" below the root; "" for the root
    std::size_t drivePathLength = 0;  // bytes of its drive path ("C:\a\b")
  };

  // One directory's subdirectories, as a reader adds them while it reads it.
  class Batch {
   public:
    // Empties the batch for the subdirectories of `parent` (its arena keeps its room).
    void Reset(const Directory& parent);
    // The subdirectory `name` (`length` bytes), the `place`th of the parent's.
    void Add(std::uint32_t place, const char* name, std::size_t length);
    std::size_t Size() const { return m_entries.size(); }

   private:
    friend class PendingDirectories;
    struct Entry {
      std::uint32_t place;   // among the parent's subdirectories
      std::uint32_t offset;  // of its name in m_names
      std::uint32_t length;  // bytes of its name
    };
    void KeyOf(std::size_t index, std::string* key) const;  // the walk key of m_entries[index]
    void SetHead();                                         // m_head: the key of m_first

    Directory          m_parent;     // the directory read
    std::string        m_names;      // every name, back to back
    std::vector<Entry> m_entries;    // in listing order
    std::size_t        m_first = 0;  // the first not yet taken
    std::size_t        m_end = 0;    // past the last not yet dropped
    std::string        m_head;       // the walk key of m_entries[m_first]
  };

  // Holds at most `limit` directories; the farthest are dropped past it.
  explicit PendingDirectories(std::size_t limit) : m_limit(limit) {}

  // The drive's root (walk key "", before every other), whose drive path is `drivePathLength`.
  void AddRoot(std::size_t drivePathLength);
  // A batch to fill, one left spare when there is one (else a new one); never null.
  std::unique_ptr<Batch> SpareBatch();
  // Adds `batch`'s directories; the farthest pending past the limit are dropped.
  void Add(std::unique_ptr<Batch> batch);

  bool        Empty() const { return m_size == 0; }
  std::size_t Size() const { return m_size; }
  // The walk key of the nearest; only when not Empty.
  const std::string& NearestKey() const;
  // Takes the nearest into `dir` (its strings reused); only when not Empty.
  void TakeNearest(Directory* dir);
  // Drops the nearest (the walk has passed it); only when not Empty.
  void DropNearest();

 private:
  void Advance();      // the heap's top batch moves past its first pending directory
  void DropFarthest(); // one directory fewer: the farthest pending
  void Spare(std::unique_ptr<Batch> batch);
  // The heap's order: the batch of the smaller head key at the front.
  static bool FartherHead(const std::unique_ptr<Batch>& a, const std::unique_ptr<Batch>& b);

  std::size_t                         m_limit;
  std::size_t                         m_size = 0;     // directories pending
  bool                                m_root = false; // the root is pending
  std::size_t                         m_rootLength = 0;
  std::vector<std::unique_ptr<Batch>> m_heap;         // by head key, nearest at the front
  std::vector<std::unique_ptr<Batch>> m_spare;        // emptied batches, for reuse
  std::string                         m_scratch;      // a key being compared
};
