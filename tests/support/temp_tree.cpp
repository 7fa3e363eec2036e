// TempTree: fixture trees in /tmp, removed depth first with nftw.
#include "tests/support/temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Builds fixture trees under a fresh directory in /tmp and removes them again. mkdtemp settles
// m_root, Real() places every relative path under it, and the makers call MakeParents first, so a
// nested path can be given on its own. A maker that fails throws through Check with the errno
// text, while the removal walk in the destructor passes over failures and never throws.
int RemoveEntry(const char* path, const struct stat*, int flag, struct FTW*) {
  // FTW_DP is a directory reported after its contents, so it should be empty by now.
  if (flag == FTW_DP)
    ::rmdir(path);
  else
    ::unlink(path);
  return 0;  // keep going over whatever cannot be removed
}

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("fixture: " + what + ": " + std::strerror(errno));
}

void MakeDir(const std::string& path) {
  // An existing path is accepted because paths share parents: "Work/A" and "Work/B" both ask for
  // "Work".
  Check(::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST, "mkdir " + path);
}

}  // namespace

TempTree::TempTree() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/tolvane-XXXXXX";
  Check(::mkdtemp(pattern) != nullptr, "mkdtemp");
  m_root = pattern;
}

TempTree::~TempTree() {
  ::nftw(m_root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

std::string TempTree::Real(const std::string& rel) const {
  return rel.empty() ? m_root : m_root + "/" + rel;
}

void TempTree::MakeParents(const std::string& rel) const {
  // Makes each prefix that ends before a slash: "a/b/c.txt" makes "a", then "a/b". A slash at the
  // very end stops the loop, so for "a/b/" only "a" is made here and Make makes "a/b" itself.
  for (size_t slash = rel.find('/'); slash != std::string::npos && slash + 1 < rel.size();
       slash = rel.find('/', slash + 1)) {
    MakeDir(Real(rel.substr(0, slash)));
  }
}

void TempTree::Make(std::initializer_list<std::string> paths) const {
  Make(std::vector<std::string>(paths));
}

void TempTree::Make(const std::vector<std::string>& paths) const {
  for (const std::string& rel : paths) {
    MakeParents(rel);
    std::string real = Real(rel);
    if (!rel.empty() && rel.back() == '/') {
      real.pop_back();
      MakeDir(real);
      continue;
    }
    // O_TRUNC empties a file that is already there, so the result is an empty file either way.
    int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(fd >= 0, "create " + real);
    ::close(fd);
  }
}

void TempTree::MakeFile(const std::string& rel, const std::string& content) const {
  MakeParents(rel);
  std::ofstream out(Real(rel), std::ios::binary | std::ios::trunc);
  out << content;
  Check(static_cast<bool>(out), "write " + rel);
}

void TempTree::MakeSized(const std::string& rel, long long bytes) const {
  // Make leaves the file at length 0, so the truncate below only extends it and every byte reads
  // as zero.
  Make({rel});
  Check(::truncate(Real(rel).c_str(), bytes) == 0, "truncate " + rel);
}

void TempTree::Symlink(const std::string& rel, const std::string& target) const {
  MakeParents(rel);
  // Unlike MakeFile this does not replace: an entry already at `rel` makes symlink fail and Check
  // throw.
  Check(::symlink(target.c_str(), Real(rel).c_str()) == 0, "symlink " + rel);
}

void TempTree::Fifo(const std::string& rel) const {
  MakeParents(rel);
  Check(::mkfifo(Real(rel).c_str(), 0644) == 0, "mkfifo " + rel);
}

bool TempTree::Exists(const std::string& rel) const {
  struct stat st;
  return ::lstat(Real(rel).c_str(), &st) == 0;
}

bool TempTree::IsSymlink(const std::string& rel) const {
  struct stat st;
  return ::lstat(Real(rel).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string TempTree::Read(const std::string& rel) const {
  std::ifstream in(Real(rel), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> TempTree::ListingOrder(const std::string& rel) const {
  std::vector<std::string> names;
  DIR* dir = ::opendir(Real(rel).c_str());
  Check(dir != nullptr, "opendir " + rel);
  while (dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}
