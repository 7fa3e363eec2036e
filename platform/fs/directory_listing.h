// One open listing of a directory: getdents64 into a fixed buffer, one record at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/fs/find_data.h"
#include "platform/fs/handle_registry.h"
#include "platform/fs/unique_fd.h"

class DirectoryListing : public HandleObject {
 public:
  // Lists the open directory `dir`, whose drive path is `dirPathLength` bytes long ("C:" for
  // a root). Off the root "." and ".." come first; at the root they are left out.
  DirectoryListing(UniqueFd dir, std::size_t dirPathLength, bool atRoot);
  ~DirectoryListing() override;

  // Fills `data` with the next entry; false at the end and on a read failure.
  bool Next(WIN32_FIND_DATAA* data);

  // The open listing whose records carry `id` in listingFd, or nullptr once it is closed.
  static const DirectoryListing* FindOpen(int id);

  int DirFd() const { return m_dir.Get(); }  // the listed directory

 private:
  bool Refill();                                   // reads the next batch of entries
  bool Accept(const char* name, unsigned char type, WIN32_FIND_DATAA* data) const;

  static constexpr std::size_t kBufferSize = 32 * 1024;  // getdents64 batch per listing

  int                     m_id;              // this listing's id in its records, never reused
  UniqueFd                m_dir;             // the listed directory (read, not followed)
  std::unique_ptr<char[]> m_buffer;          // the current batch of raw entries
  std::size_t             m_pos = 0;         // next raw entry in m_buffer
  std::size_t             m_end = 0;         // bytes of m_buffer filled
  std::size_t             m_maxNameLength;   // longest name whose full path still fits
  int                     m_dotsLeft;        // "." and ".." still to yield (2 off the root)
  bool                    m_exhausted = false;  // getdents64 reported the end or a failure
  mutable std::uint64_t   m_mountId = 0;     // the directory's mount, learnt at an untyped entry
};
