// Kept copies of a directory's entries: filling them and yielding them again.
#include "platform/fs/read/listing_copy.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kEntryBytes = 4;  // type, two length bytes, terminator

}  // namespace

bool ListingCopy::Add(const DirectoryEntry& entry) {
  if (m_overflow) return false;
  const std::size_t size = entry.length + kEntryBytes;
  if (size > m_limit - m_bytes.size() || entry.length > 0xFFFF) {
    m_overflow = true;
    std::vector<char>().swap(m_bytes);
    return false;
  }
  const std::size_t at = m_bytes.size();
  if (m_bytes.capacity() < at + size)  // grown by doubling, never past the limit
    m_bytes.reserve(std::min(std::max(2 * m_bytes.capacity(), at + size), m_limit));
  m_bytes.resize(at + size);
  char* out = m_bytes.data() + at;
  out[0] = entry.directory ? 'd' : 'f';
  out[1] = static_cast<char>(entry.length >> 8);
  out[2] = static_cast<char>(entry.length & 0xFF);
  std::memcpy(out + 3, entry.name, entry.length);
  out[3 + entry.length] = '\0';
  return true;
}

bool ListingCopy::Next(DirectoryEntry* entry) {
  if (m_overflow || m_pos >= m_bytes.size()) return false;
  const char* in = m_bytes.data() + m_pos;
  entry->directory = in[0] == 'd';
  entry->length = (static_cast<std::size_t>(static_cast<unsigned char>(in[1])) << 8) |
                  static_cast<unsigned char>(in[2]);
  entry->name = in + 3;
  m_pos += entry->length + kEntryBytes;
  return true;
}
