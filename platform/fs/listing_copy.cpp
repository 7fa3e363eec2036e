#include "platform/fs/listing_copy.h"

#include <cstring>

bool ListingCopy::Add(const DirectoryEntry& entry) {
  if (m_overflow) return false;
  const std::size_t size = entry.length + 2;
  if (m_bytes.size() + size > kLimit) {
    m_overflow = true;
    std::vector<char>().swap(m_bytes);
    return false;
  }
  m_bytes.push_back(entry.directory ? 'd' : 'f');
  m_bytes.insert(m_bytes.end(), entry.name, entry.name + entry.length);
  m_bytes.push_back('\0');
  return true;
}

bool ListingCopy::Next(DirectoryEntry* entry) {
  if (m_overflow || m_pos >= m_bytes.size()) return false;
  entry->directory = m_bytes[m_pos] == 'd';
  entry->name = m_bytes.data() + m_pos + 1;
  entry->length = std::strlen(entry->name);
  m_pos += entry->length + 2;
  return true;
}
