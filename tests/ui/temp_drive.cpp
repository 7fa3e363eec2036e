// A temp directory that serves as one fixture drive, filled from a list of paths.
#include "temp_drive.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Deletes one entry for the nftw walk in the destructor; a nonzero return would end that walk
// early.
int RemoveOne(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;  // keep going over whatever cannot be removed
}

// Creates each parent from the top down, then the path itself: "/tmp/t/a" tries "/tmp", "/tmp/t",
// "/tmp/t/a". The search starts at 1 to skip the leading slash. Results of mkdir are ignored
// because existing directories also fail.
void MakeDirs(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0755);
  }
  ::mkdir(path.c_str(), 0755);
}

}  // namespace

TempDrive::TempDrive() {
  char pattern[] = "/tmp/tolvane-ui-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  m_root = pattern;
}

// FTW_DEPTH visits contents before their directory, so each directory is empty when its turn
// comes; FTW_PHYS keeps links from being followed out of the tree.
TempDrive::~TempDrive() {
  ::nftw(m_root.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

std::string TempDrive::Real(const std::string& rel) const { return m_root + "/" + rel; }

void TempDrive::Make(std::initializer_list<std::string> paths) {
  for (const std::string& rel : paths) {
    std::string path = Real(rel);
    // A trailing slash asks for a directory: "Old/" makes Old and no file.
    if (!rel.empty() && rel.back() == '/') {
      MakeDirs(path.substr(0, path.size() - 1));
      continue;
    }
    std::size_t slash = path.find_last_of('/');
    MakeDirs(path.substr(0, slash));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot make " + path);
    ::close(fd);
  }
}

bool TempDrive::Exists(const std::string& rel) const {
  struct stat st;
  // lstat looks at the link itself, so a dangling link still exists.
  return ::lstat(Real(rel).c_str(), &st) == 0;
}
