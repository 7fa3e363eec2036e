// The calling thread's last error and the system's words for an error value.
#include <cstring>
#include <string>

#include "platform/fs/base/file_services.h"

namespace {

thread_local DWORD t_lastError = 0;  // each thread its own, as each call fails on its own

}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD error) { t_lastError = error; }

std::string DescribeError(DWORD error) {
  if (error == 0) return std::string();
  // the C library's own English words, whatever locale the program runs in, so a reason
  // reads in the language of the rows it explains
  const char* words = ::strerrordesc_np(static_cast<int>(error));
  return words != nullptr ? std::string(words) : "Error " + std::to_string(error);
}
