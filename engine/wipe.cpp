// The wipe: the steps over the file services and the 64-bit overwrite pass.
#include "engine/wipe.h"

#include <algorithm>
#include <string>

#include "engine/outcome_texts.h"
#include "platform/fs/base/file_services.h"

namespace {

HANDLE OpenForWipe(LPCSTR path) {
  return CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
}
void RewindFile(HANDLE file) { SetFilePointer(file, 0, nullptr, FILE_BEGIN); }
void CloseFile(HANDLE file) { CloseHandle(file); }
bool DeleteFile(LPCSTR path) { return DeleteFileA(path) != FALSE; }

// The file opened for the wipe, closed exactly once: by Close, or on leaving scope.
class WipeFile {
 public:
  WipeFile(const WipeSteps& steps, HANDLE file) : m_steps(steps), m_file(file) {}
  ~WipeFile() { Close(); }
  WipeFile(const WipeFile&) = delete;
  WipeFile& operator=(const WipeFile&) = delete;

  bool   IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return m_file; }
  void   Close() {
    if (IsOpen()) m_steps.close(m_file);
    m_file = INVALID_HANDLE_VALUE;
  }

 private:
  const WipeSteps& m_steps;  // whose close releases the file
  HANDLE           m_file;   // the open file, INVALID_HANDLE_VALUE once closed
};

// The probe, the rewind and the chunks for a file of `size` > 0 bytes; false on a failed
// write step.
bool OverwritePass(const WipeSteps& steps, HANDLE file, std::uint64_t size) {
  if (!steps.write(file, 1)) return false;
  steps.rewind(file);
  const std::uint64_t total = size - 1;
  for (std::uint64_t done = 0; done < total;) {
    DWORD count = static_cast<DWORD>(std::min<std::uint64_t>(total - done, kWipeChunk));
    if (!steps.write(file, count)) return false;
    done += count;
  }
  return true;
}

}  // namespace

const WipeSteps kFileWipeSteps = {OpenForWipe, WriteChunk, RewindFile, CloseFile, DeleteFile};

bool WriteChunk(HANDLE /*file*/, DWORD /*count*/) { return true; }

bool WipeAndDelete(SweepHost& host, const char* fullPath, std::uint64_t size,
                   const WipeSteps& steps) {
  WipeFile file(steps, steps.open(fullPath));
  if (!file.IsOpen()) return false;
  if (size != 0 && !OverwritePass(steps, file.Handle(), size)) return false;
  file.Close();

  // delete; the reason is the remove step's own, none when the step sets no last error
  SetLastError(0);
  if (steps.remove(fullPath)) {
    host.AddResultRow(fullPath, kDeletedText, 1, std::string());
    return true;
  }
  host.AddResultRow(fullPath, kFailedText, 0, DescribeError(GetLastError()));
  return false;
}
