// The headless sweep: `sweep [--yes] [--time] [--readers N] [--no-read-ahead] [--no-reuse] DIR NAME`
// sweeps a drive table whose only drive is the fixed drive C: mapped to DIR, for NAME, with
// the confirm option on. Every question is answered No, or Yes with --yes. --readers sets the
// file layer's read-ahead pool, --no-read-ahead and --no-reuse turn its read-ahead and its
// listing reuse off (for measuring them). Each outcome row is printed as "path<TAB>action<TAB>flag",
// then one last line "examined N, matched M" (N status texts shown, M matches counted).
// --time also prints the sweep's own wall and CPU time, from its start to its return, to the
// standard error as "sweep W s, cpu C s" (the form the window bench program prints).
//
// Map of the program (the folders of Tolvane):
//   platform/fs   file-system services over Linux: drive table, listings, delete
//   platform/gui  application framework and window services over Qt (not used here)
//   engine/       the sweep: drives, walk, name comparison, match handling
//   results/ ui/  result rows and list, main dialog (not used here)
//   bench/        this program, the floor, the slow disk and run.sh: the timing against
//                 find, bfs and fd
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/sweep.h"
#include "platform/fs/base/file_services.h"
#include "platform/fs/cache/listing_reuse.h"
#include "platform/fs/cache/read_ahead.h"
#include "platform/fs/cache/testing.h"
#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"

namespace {

// A host with no window: counts status texts, answers every question alike, prints rows.
class HeadlessHost : public SweepHost {
 public:
  explicit HeadlessHost(bool answer) : m_answer(answer) {}

  void SetStatusText(const char*) override { ++m_examined; }
  void ShowFoundCount(std::int32_t) override {}
  bool AskConfirmation(const std::string&, const char*) override { return m_answer; }
  void PumpEvents() override {}
  bool AddResultRow(std::string path, std::string action, BYTE ok, std::string) override {
    std::printf("%s\t%s\t%d\n", path.c_str(), action.c_str(), ok);
    return true;
  }

  std::uint64_t Examined() const { return m_examined; }

 private:
  bool          m_answer;        // the answer to every question
  std::uint64_t m_examined = 0;  // status texts shown
};

int Usage() {
  std::fprintf(stderr,
               "usage: sweep [--yes] [--time] [--readers N] [--no-read-ahead] [--no-reuse] DIR NAME\n");
  return 2;
}

// The CPU time of the whole process, every thread's, in seconds.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  // arguments
  bool yes   = false;
  bool timed = false;
  int  first = 1;
  for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
    const std::string option = argv[first];
    if (option == "--yes") {
      yes = true;
    } else if (option == "--time") {
      timed = true;
    } else if (option == "--no-read-ahead") {
      EnableReadAhead(false);
    } else if (option == "--no-reuse") {
      EnableListingReuse(false);
    } else if (option == "--readers" && first + 1 < argc) {
      const int count = std::atoi(argv[++first]);
      if (count < 1) return Usage();
      SetReadAheadReaders(count);
    } else {
      return Usage();
    }
  }
  if (argc - first != 2) return Usage();
  const char* dir  = argv[first];
  const char* name = argv[first + 1];

  struct stat st;
  if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::fprintf(stderr, "sweep: not an existing directory: %s\n", dir);
    return 2;
  }

  // drive table: C: alone, at the directory's absolute path
  char mount[PATH_MAX];
  if (realpath(dir, mount) == nullptr) {
    std::fprintf(stderr, "sweep: not an existing directory: %s\n", dir);
    return 2;
  }
  InstallDriveTable(DriveTable({Drive{'C', DRIVE_FIXED, mount}}));

  // sweep
  SweepState state;
  state.m_strFileName = name;
  state.m_bConfirm    = 1;
  HeadlessHost host(yes);
  const auto   begin    = std::chrono::steady_clock::now();
  const double cpuBegin = ProcessCpuSeconds();
  SweepDrives(state, host);
  const double cpu  = ProcessCpuSeconds() - cpuBegin;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  std::printf("examined %llu, matched %ld\n", static_cast<unsigned long long>(host.Examined()),
              static_cast<long>(state.m_nFound));
  if (timed) std::fprintf(stderr, "sweep %.6f s, cpu %.6f s\n", wall, cpu);
  return 0;
}
