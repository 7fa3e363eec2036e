#include "platform/fs/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/fs/entry_type.h"

namespace {

// Where the fields of a getdents64 record (struct linux_dirent64) lie.
constexpr std::size_t kReclenOffset = 16;  // d_reclen: length of the record, 16 bits
constexpr std::size_t kTypeOffset = 18;    // d_type: DT_* type, DT_UNKNOWN when not told
constexpr std::size_t kNameOffset = 19;    // d_name: the zero-terminated name

std::unordered_map<int, const DirectoryListing*>& OpenListings() {
  static std::unordered_map<int, const DirectoryListing*> open;  // listings now open, by id
  return open;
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
  data->listingFd = id;
}

}  // namespace

DirectoryListing::DirectoryListing(UniqueFd dir, std::size_t dirPathLength, bool atRoot)
    : HandleObject(HandleKind::Listing),
      m_id(NextListingId()),
      m_dir(std::move(dir)),
      m_buffer(new char[kBufferSize]),
      m_maxNameLength(dirPathLength + 2 < static_cast<std::size_t>(MAX_PATH)
                          ? MAX_PATH - 2 - dirPathLength
                          : 0),
      m_dotsLeft(atRoot ? 0 : 2) {
  OpenListings()[m_id] = this;
}

DirectoryListing::~DirectoryListing() { OpenListings().erase(m_id); }

const DirectoryListing* DirectoryListing::FindOpen(int id) {
  const auto it = OpenListings().find(id);
  return it == OpenListings().end() ? nullptr : it->second;
}

bool DirectoryListing::Next(WIN32_FIND_DATAA* data) {
  if (m_dotsLeft > 0) {
    const char* dots = m_dotsLeft == 2 ? "." : "..";
    Fill(data, dots, std::strlen(dots), true, m_id);
    --m_dotsLeft;
    return true;
  }
  for (;;) {
    if (m_pos >= m_end && !Refill()) return false;
    const char* record = m_buffer.get() + m_pos;
    std::uint16_t length;
    std::memcpy(&length, record + kReclenOffset, sizeof length);
    if (length <= kNameOffset || length > m_end - m_pos) {  // a record the kernel never writes
      m_exhausted = true;
      m_pos = m_end;
      return false;
    }
    m_pos += length;
    if (Accept(record + kNameOffset, static_cast<unsigned char>(record[kTypeOffset]), data))
      return true;
  }
}

bool DirectoryListing::Refill() {
  if (m_exhausted) return false;
  const long n = ::syscall(SYS_getdents64, m_dir.Get(), m_buffer.get(), kBufferSize);
  if (n <= 0) {
    m_exhausted = true;
    return false;
  }
  m_pos = 0;
  m_end = static_cast<std::size_t>(n);
  return true;
}

bool DirectoryListing::Accept(const char* name, unsigned char type, WIN32_FIND_DATAA* data) const {
  // leave out the dots (yielded first off the root), unwritable names, paths too long
  if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) return false;
  const std::size_t length = ::strnlen(name, m_maxNameLength + 1);
  if (length > m_maxNameLength) return false;
  if (std::memchr(name, '\\', length)) return false;

  // directory bit, from the type the listing reports (never through a symlink or a mount)
  bool directory = false;
  if (!EntryIsDirectory(m_dir.Get(), &m_mountId, name, type, &directory)) return false;
  Fill(data, name, length, directory, m_id);
  return true;
}
