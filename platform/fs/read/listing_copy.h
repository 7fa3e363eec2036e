// A directory's entries as one listing read them, kept in memory to be yielded again.
#pragma once

#include <cstddef>

#include "platform/fs/read/directory_reader.h"

class ListingCopy {
 public:
  // Most bytes a read-ahead reader's copy holds (names, and a type byte, two length bytes
  // and a terminator each): no more than the read buffer a listing from the disk would hold
  // instead. A larger directory is not kept by a reader.
  static constexpr std::size_t kLimit = DirectoryReader::kBufferSize;
  // No bound: what a listing that gives up its descriptor keeps of the entries still to come.
  static constexpr std::size_t kUnbounded = ~std::size_t{0};

  explicit ListingCopy(std::size_t limit = kLimit) : m_limit(limit) {}
  ~ListingCopy();
  ListingCopy(const ListingCopy&) = delete;
  ListingCopy& operator=(const ListingCopy&) = delete;

  // A copy and its entries live in copy memory (handed_back_memory.h): the walk lets go of
  // the copies the readers make, and hands their memory back to them.
  static void* operator new(std::size_t bytes);
  static void  operator delete(void* block);

  // Appends one entry; false (and the copy emptied for good) once it would pass its limit.
  bool Add(const DirectoryEntry& entry);
  // True while every entry added so far is held.
  bool Whole() const { return !m_overflow; }

  // Yields the entries in the order they were added; false after the last.
  bool Next(DirectoryEntry* entry);
  // Bytes held (what a keeper of many copies counts).
  std::size_t Bytes() const { return m_capacity; }

 private:
  std::size_t       m_limit;         // most bytes held
  void Release();                    // lets the entries' memory go

  char*             m_bytes = nullptr;   // per entry: type ('d' or 'f'), length (2 bytes), name, zero
  std::size_t       m_size = 0;      // bytes of m_bytes filled
  std::size_t       m_capacity = 0;  // bytes of m_bytes
  std::size_t       m_pos = 0;       // next entry to yield
  bool              m_overflow = false;  // an entry did not fit: nothing is held
};
