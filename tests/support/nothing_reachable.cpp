// NothingReachable: every change service asked about a path it must not reach.
#include "tests/support/nothing_reachable.h"

#include "platform/fs/base/file_services.h"

testing::AssertionResult NothingReachable(const char* file, const char* dir) {
  testing::AssertionResult result = testing::AssertionSuccess();
  auto reached = [&](const std::string& what) {
    if (result) result = testing::AssertionFailure();
    result << what << " went through; ";
  };
  if (DeleteFileA(file)) reached(std::string("DeleteFileA(") + file + ")");
  if (RemoveDirectoryA(dir)) reached(std::string("RemoveDirectoryA(") + dir + ")");
  HANDLE created = CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (created != INVALID_HANDLE_VALUE) {
    CloseHandle(created);
    reached(std::string("CreateFileA(") + file + ", CREATE_ALWAYS)");
  }
  return result;
}
