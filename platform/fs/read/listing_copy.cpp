// Kept copies of a directory's entries: filling them and yielding them again.
#include "platform/fs/read/listing_copy.h"

#include <algorithm>
#include <cstring>

#include "platform/fs/read/handed_back_memory.h"

namespace {

constexpr std::size_t kEntryBytes = 4;  // type, two length bytes, terminator
constexpr std::size_t kFirstBytes = 512;  // the first room made: a small directory whole

}  // namespace

ListingCopy::~ListingCopy() { Release(); }

void* ListingCopy::operator new(std::size_t bytes) { return AllocateCopyMemory(bytes); }

void ListingCopy::operator delete(void* block) { FreeCopyMemory(block); }

void ListingCopy::Release() {
  FreeCopyMemory(m_bytes);
  m_bytes = nullptr;
  m_size = 0;
  m_capacity = 0;
}

bool ListingCopy::Add(const DirectoryEntry& entry) {
  if (m_overflow) return false;
  const std::size_t size = entry.length + kEntryBytes;
  if (size > m_limit - m_size || entry.length > 0xFFFF) {
    m_overflow = true;
    Release();
    return false;
  }
  const std::size_t at = m_size;
  if (m_capacity < at + size) {  // grown by doubling from kFirstBytes, never past the limit
    const std::size_t capacity =
        std::min(std::max({2 * m_capacity, at + size, kFirstBytes}), m_limit);
    char* grown = static_cast<char*>(AllocateCopyMemory(capacity));
    if (at > 0) std::memcpy(grown, m_bytes, at);
    FreeCopyMemory(m_bytes);
    m_bytes = grown;
    m_capacity = capacity;
  }
  m_size = at + size;
  char* out = m_bytes + at;
  out[0] = entry.directory ? 'd' : 'f';
  out[1] = static_cast<char>(entry.length >> 8);
  out[2] = static_cast<char>(entry.length & 0xFF);
  std::memcpy(out + 3, entry.name, entry.length);
  out[3 + entry.length] = '\0';
  return true;
}

bool ListingCopy::Next(DirectoryEntry* entry) {
  if (m_overflow || m_pos >= m_size) return false;
  const char* in = m_bytes + m_pos;
  entry->directory = in[0] == 'd';
  entry->length = (static_cast<std::size_t>(static_cast<unsigned char>(in[1])) << 8) |
                  static_cast<unsigned char>(in[2]);
  entry->name = in + 3;
  m_pos += entry->length + kEntryBytes;
  return true;
}
