// Reading one open directory with getdents64, record by record.
#include "platform/fs/read/directory_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/fs/resolve/entry_type.h"
#include "platform/fs/resolve/safe_resolve.h"
#include "platform/win_types.h"

namespace {

// The smallest record the kernel writes: the fixed fields and a one-byte name with its zero.
constexpr std::size_t kMinRecord = offsetof(struct dirent64, d_name) + 2;

bool IsDots(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

DirectoryReader::DirectoryReader(int dir, std::size_t dirPathLength)
    : m_dir(dir),
      m_buffer(new char[kBufferSize]),
      m_maxNameLength(dirPathLength + 2 < static_cast<std::size_t>(MAX_PATH)
                          ? MAX_PATH - 2 - dirPathLength
                          : 0) {}

bool DirectoryReader::Next(DirectoryEntry* entry) {
  m_outOfDescriptors = false;
  for (;;) {
    if (m_pos >= m_end && !Refill()) return false;
    const auto* record = reinterpret_cast<const struct dirent64*>(m_buffer.get() + m_pos);
    const std::size_t length = record->d_reclen;
    if (length < kMinRecord || length > m_end - m_pos) {  // a record the kernel never writes
      m_exhausted = true;
      m_failed = true;
      m_pos = m_end;
      return false;
    }
    const std::size_t recordStart = m_pos;
    m_pos += length;

    // leave out the dots, paths too long, unwritable names
    const char* name = record->d_name;
    if (IsDots(name)) continue;
    const std::size_t nameLength = ::strnlen(name, m_maxNameLength + 1);
    if (nameLength > m_maxNameLength) continue;
    if (std::memchr(name, '\\', nameLength)) continue;

    // directory bit, never through a symlink or a mount; an entry whose type could not be
    // looked up for want of a descriptor is not gone: it waits for room
    bool directory = false;
    errno = 0;
    if (!EntryIsDirectory(m_dir, &m_mountId, name, record->d_type, &directory)) {
      if (errno != EMFILE) continue;
      m_pos = recordStart;
      m_outOfDescriptors = true;
      return false;
    }
    entry->name = name;
    entry->length = nameLength;
    entry->directory = directory;
    return true;
  }
}

bool DirectoryReader::Refill() {
  if (m_exhausted) return false;
  const long n = ::syscall(SYS_getdents64, m_dir, m_buffer.get(), kBufferSize);
  if (n <= 0) {
    m_exhausted = true;
    m_failed = n < 0;
    return false;
  }
  m_pos = 0;
  m_end = static_cast<std::size_t>(n);
  return true;
}

UniqueFd OpenDirectoryBeneath(int rootFd, const std::string& relative) {
  return OpenBeneath(rootFd, relative, O_RDONLY | O_DIRECTORY);
}
