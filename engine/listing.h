// Ownership of one open directory listing: released exactly once, on every path.
#pragma once

#include "platform/fs/base/file_services.h"

// Holds the handle from FindFirstFileA and calls FindClose when it goes out of scope.
class Listing {
 public:
  explicit Listing(HANDLE handle) : m_handle(handle) {}
  ~Listing() {
    if (IsOpen()) FindClose(m_handle);
  }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  bool   IsOpen() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
  HANDLE Handle() const { return m_handle; }

 private:
  HANDLE m_handle;  // the listing, or INVALID_HANDLE_VALUE when it could not be opened
};
