// The one bounded copy of text into a caller's buffer, as every call that fills an LPSTR
// of a given size does it: as much of the text as fits, always terminated, never more.
#pragma once

#include <cstring>
#include <string_view>

#include "platform/win_types.h"

// Copies `text` into `buffer` of `size` bytes: at most size - 1 bytes of it, then a zero.
// Returns the bytes copied, the zero not counted. A null buffer or a size of 0 or less
// writes nothing and returns 0.
inline int CopyBounded(std::string_view text, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::size_t n = text.size() < std::size_t(size) ? text.size() : std::size_t(size) - 1;
  if (n > 0) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

// The same for a zero-terminated text; a null text copies as "". Reads no further into
// `text` than the buffer can hold.
inline int CopyBounded(LPCSTR text, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const char* from = text ? text : "";
  return CopyBounded(std::string_view(from, strnlen(from, std::size_t(size) - 1)), buffer, size);
}
