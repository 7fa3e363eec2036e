// The floor of a sweep: `floor DIR NAME` reads every directory under DIR once with a bare
// loop of getdents64, compares each entry's name with NAME ignoring ASCII letter case, and
// descends into the subdirectories, one thread, depth first, each directory opened relative
// to its parent's descriptor. Nothing else is asked of the file system: no stat, no second
// listing, no path text. What it takes is what any sweep of the same tree must take at least,
// and the benchmark prints it as a ratio to bfs beside the sweep's. Prints one line,
// "examined N, matched M".
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;  // getdents64 buffer per directory level

struct LinuxDirent64 {
  std::uint64_t  d_ino;
  std::int64_t   d_off;
  unsigned short d_reclen;
  unsigned char  d_type;
  char           d_name[1];
};

struct Counts {
  std::uint64_t examined = 0;
  std::uint64_t matched = 0;
};

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (Lower(static_cast<unsigned char>(*a)) != Lower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

bool IsDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Lists the open directory `dir` (closed here) and every directory below it.
void Walk(int dir, const char* name, std::vector<std::vector<char>>& buffers, std::size_t depth,
          Counts& counts) {
  if (buffers.size() <= depth) buffers.emplace_back(kBufferSize);
  char* buffer = buffers[depth].data();
  for (;;) {
    const long n = ::syscall(SYS_getdents64, dir, buffer, kBufferSize);
    if (n <= 0) break;
    for (long pos = 0; pos < n;) {
      auto* entry = reinterpret_cast<LinuxDirent64*>(buffer + pos);
      pos += entry->d_reclen;
      if (IsDot(entry->d_name)) continue;
      ++counts.examined;
      if (SameIgnoringCase(entry->d_name, name)) ++counts.matched;
      bool isDir = entry->d_type == DT_DIR;
      if (entry->d_type == DT_UNKNOWN) {
        struct stat st;
        isDir = ::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
      }
      if (!isDir) continue;
      const int sub = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      // the entry's buffer is this level's; the level below has its own
      if (sub >= 0) Walk(sub, name, buffers, depth + 1, counts);
    }
  }
  ::close(dir);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor DIR NAME\n");
    return 2;
  }
  const int root = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    std::fprintf(stderr, "floor: cannot open %s: %s\n", argv[1], std::strerror(errno));
    return 2;
  }
  std::vector<std::vector<char>> buffers;
  Counts counts;
  Walk(root, argv[2], buffers, 0, counts);
  std::printf("examined %llu, matched %llu\n", static_cast<unsigned long long>(counts.examined),
              static_cast<unsigned long long>(counts.matched));
  return 0;
}
