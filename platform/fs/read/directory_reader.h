// Reading one open directory with getdents64: the entries every listing of the layer yields.
//
// Left out: "." and "..", names holding a backslash (they cannot be written as drive paths),
// and names whose full drive path ("X:\dir\name") would not fit in MAX_PATH bytes with the
// terminator. The directory bit comes from d_type; where the file system does not tell the
// type, from the entry's own handle, checked for its mount first (entry_type.h), so a
// symlink is never a directory and a mount over the entry is never entered.
// A reader belongs to one thread at a time; readers on different threads share nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fs/base/unique_fd.h"

// One entry, as the reader yields it.
struct DirectoryEntry {
  const char* name = nullptr;   // zero-terminated; valid until the reader's next call
  std::size_t length = 0;       // bytes of `name`
  bool        directory = false;  // a directory (never a symlink)
};

class DirectoryReader {
 public:
  // Reads the open directory `dir` (not owned: it must outlive the reader), whose drive path
  // is `dirPathLength` bytes long ("C:" for a root, "C:\Work" below it).
  DirectoryReader(int dir, std::size_t dirPathLength);

  // Fills `entry` with the next entry; false at the end, on a read failure, and when an
  // entry's type could not be looked up for want of a descriptor (EMFILE): that entry is
  // then the next one tried again, once the caller has made room.
  bool Next(DirectoryEntry* entry);

  // True when a read failed, the kernel returned a record it never writes, or the last
  // Next stopped for want of a descriptor: the entries yielded so far are then not the
  // whole directory.
  bool Failed() const { return m_failed || m_outOfDescriptors; }

  // True when the last Next stopped for want of a descriptor (its entry not yet yielded).
  bool OutOfDescriptors() const { return m_outOfDescriptors; }

  static constexpr std::size_t kBufferSize = 32 * 1024;  // getdents64 batch

 private:
  bool Refill();  // reads the next batch; false at the end or on a failure

  int                     m_dir;            // the directory read (not owned)
  std::unique_ptr<char[]> m_buffer;         // the current batch of dirent64 records
  std::size_t             m_pos = 0;        // next record in m_buffer
  std::size_t             m_end = 0;        // bytes of m_buffer filled
  std::size_t             m_maxNameLength;  // longest name whose full path still fits
  bool                    m_exhausted = false;  // the end was reached or a read failed
  bool                    m_failed = false;     // a read failed
  bool                    m_outOfDescriptors = false;  // the last Next met EMFILE at m_pos
  std::uint64_t           m_mountId = 0;    // the directory's mount, learnt at an untyped entry
};


// Opens the directory `relative` ("a/b"; "" for the root itself) below the open drive root
// `rootFd` for reading: resolved beneath the root, no symlink followed, no mount crossed.
// Every listing and every read-ahead reader opens its directory through this one call.
UniqueFd OpenDirectoryBeneath(int rootFd, const std::string& relative);
