// The headless sweep: `sweep [--yes] DIR NAME` sweeps a drive table whose only drive is the
// fixed drive C: mapped to DIR, for NAME, with the confirm option on. Every question is
// answered No, or Yes with --yes. Each outcome row is printed as "path<TAB>action<TAB>flag",
// then one last line "examined N, matched M" (N status texts shown, M matches counted).
//
// Map of the program (the folders of Tolvane):
//   platform/fs   file-system services over Linux: drive table, listings, delete
//   platform/gui  application framework and window services over Qt (not used here)
//   engine/       the sweep: drives, walk, name comparison, match handling
//   results/ ui/  result rows and list, main dialog (not used here)
//   bench/        this program and run.sh, the timing against GNU find
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/sweep.h"
#include "platform/fs/drive_table.h"
#include "platform/fs/file_services.h"

namespace {

// A host with no window: counts status texts, answers every question alike, prints rows.
class HeadlessHost : public SweepHost {
 public:
  explicit HeadlessHost(bool answer) : m_answer(answer) {}

  void SetStatusText(const char*) override { ++m_examined; }
  void ShowFoundCount(std::int32_t) override {}
  bool AskConfirmation(const std::string&, const char*) override { return m_answer; }
  void PumpEvents() override {}
  bool AddResultRow(std::string path, std::string action, BYTE ok) override {
    std::printf("%s\t%s\t%d\n", path.c_str(), action.c_str(), ok);
    return true;
  }

  std::uint64_t Examined() const { return m_examined; }

 private:
  bool          m_answer;        // the answer to every question
  std::uint64_t m_examined = 0;  // status texts shown
};

int Usage() {
  std::fprintf(stderr, "usage: sweep [--yes] DIR NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // arguments
  bool yes  = argc > 1 && std::strcmp(argv[1], "--yes") == 0;
  int  first = yes ? 2 : 1;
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
  SweepDrives(state, host);

  std::printf("examined %llu, matched %ld\n", static_cast<unsigned long long>(host.Examined()),
              static_cast<long>(state.m_nFound));
  return 0;
}
