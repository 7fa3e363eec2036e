// CopyOut: a window's text into a caller's bounded buffer.
#include "platform/gui/window/copy_out.h"

#include <algorithm>
#include <cstring>

int CopyOut(const CString& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::min(text.GetLength(), size - 1);
  std::memcpy(buffer, static_cast<LPCSTR>(text), size_t(n));
  buffer[n] = '\0';
  return n;
}
