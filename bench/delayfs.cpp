// A slow disk for the benchmark: `delayfs MOUNT IMAGE DELAY_MS` mounts a read-only FUSE file
// system at MOUNT holding one file, "disk.img", whose bytes are IMAGE's, and answers every
// read of it DELAY_MS milliseconds after the kernel asked. Reads are held side by side, never
// one after another, so the delay is per read whatever the number in flight, as on a device
// with a deep queue. A loop device over disk.img is then a disk of that latency.
//
// It prints "mounted" once the mount is in place, serves until MOUNT is unmounted, then
// prints "reads N, bytes B, most in flight M" and ends. Root only (it mounts by itself).
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "../tests/support/fuse_init_reply.h"

namespace {

constexpr std::uint64_t kRootNode  = FUSE_ROOT_ID;
constexpr std::uint64_t kImageNode = 2;
constexpr char          kImageName[] = "disk.img";
constexpr std::uint32_t kMaxRead = 1024 * 1024;                 // largest read asked for
constexpr std::size_t   kRequestBuffer = kMaxRead + 64 * 1024;  // one request from the kernel
constexpr std::uint64_t kForever = 1ULL << 30;                  // seconds an answer stays valid

long long NowNs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

class DelayFs {
 public:
  DelayFs(int fuse, int image, off_t imageSize, long long delayNs)
      : m_fuse(fuse), m_image(image), m_imageSize(imageSize), m_delayNs(delayNs),
        m_request(kRequestBuffer), m_data(kMaxRead) {}

  void Serve();
  void PrintCounts() const {
    std::printf("reads %llu, bytes %llu, most in flight %zu\n", m_reads, m_bytes, m_mostHeld);
  }

 private:
  struct HeldRead {
    std::uint64_t unique;  // the request
    std::uint64_t offset;  // where it reads
    std::uint32_t size;    // how much it asks for
    long long     due;     // when it is answered
  };

  bool Handle(const fuse_in_header& in, const char* body);  // false once the mount is gone
  void AnswerDue();
  void Reply(std::uint64_t unique, int error, const void* body = nullptr, std::size_t size = 0);
  fuse_attr Attr(std::uint64_t node) const;

  int                   m_fuse;
  int                   m_image;
  off_t                 m_imageSize;
  long long             m_delayNs;
  std::vector<char>     m_request;   // the request being handled
  std::vector<char>     m_data;      // one read's bytes
  std::deque<HeldRead>  m_held;      // reads waiting for their time, oldest first
  unsigned long long    m_reads = 0;
  unsigned long long    m_bytes = 0;
  std::size_t           m_mostHeld = 0;
};

void DelayFs::Reply(std::uint64_t unique, int error, const void* body, std::size_t size) {
  fuse_out_header out{};
  out.len = static_cast<std::uint32_t>(sizeof out + size);
  out.error = error;
  out.unique = unique;
  iovec parts[2] = {{&out, sizeof out}, {const_cast<void*>(body), size}};
  (void)!::writev(m_fuse, parts, size ? 2 : 1);
}

fuse_attr DelayFs::Attr(std::uint64_t node) const {
  fuse_attr attr{};
  attr.ino = node;
  attr.blksize = 4096;
  if (node == kRootNode) {
    attr.mode = S_IFDIR | 0755;
    attr.nlink = 2;
  } else {
    attr.mode = S_IFREG | 0444;
    attr.nlink = 1;
    attr.size = static_cast<std::uint64_t>(m_imageSize);
    attr.blocks = (attr.size + 511) / 512;
  }
  return attr;
}

void DelayFs::AnswerDue() {
  const long long now = NowNs();
  while (!m_held.empty() && m_held.front().due <= now) {
    const HeldRead read = m_held.front();
    m_held.pop_front();
    const ssize_t n = ::pread(m_image, m_data.data(), std::min(read.size, kMaxRead),
                              static_cast<off_t>(read.offset));
    if (n < 0) {
      Reply(read.unique, -EIO);
      continue;
    }
    ++m_reads;
    m_bytes += static_cast<unsigned long long>(n);
    Reply(read.unique, 0, m_data.data(), static_cast<std::size_t>(n));
  }
}

bool DelayFs::Handle(const fuse_in_header& in, const char* body) {
  switch (in.opcode) {
    case FUSE_INIT: {
      const fuse_init_out out = FuseInitAnswer(
          in, body, FuseInitGrant{FUSE_ASYNC_READ | FUSE_ASYNC_DIO | FUSE_MAX_PAGES, 1024, 1024,
                                  static_cast<std::uint16_t>(kMaxRead / 4096)});
      Reply(in.unique, 0, &out, sizeof out);
      return true;
    }
    case FUSE_LOOKUP: {
      if (in.nodeid != kRootNode || std::strcmp(body, kImageName) != 0) {
        Reply(in.unique, -ENOENT);
        return true;
      }
      fuse_entry_out out{};
      out.nodeid = kImageNode;
      out.generation = 1;
      out.entry_valid = kForever;
      out.attr_valid = kForever;
      out.attr = Attr(kImageNode);
      Reply(in.unique, 0, &out, sizeof out);
      return true;
    }
    case FUSE_GETATTR: {
      fuse_attr_out out{};
      out.attr_valid = kForever;
      out.attr = Attr(in.nodeid);
      Reply(in.unique, 0, &out, sizeof out);
      return true;
    }
    case FUSE_OPEN:
    case FUSE_OPENDIR: {
      fuse_open_in open{};
      std::memcpy(&open, body, std::min<std::size_t>(sizeof open, in.len - sizeof in));
      if ((open.flags & O_ACCMODE) != O_RDONLY) {
        Reply(in.unique, -EROFS);
        return true;
      }
      fuse_open_out out{};
      out.open_flags = in.opcode == FUSE_OPEN ? FOPEN_DIRECT_IO : 0;  // no page cache of its own
      Reply(in.unique, 0, &out, sizeof out);
      return true;
    }
    case FUSE_READ: {
      fuse_read_in read{};
      std::memcpy(&read, body, std::min<std::size_t>(sizeof read, in.len - sizeof in));
      m_held.push_back({in.unique, read.offset, read.size, NowNs() + m_delayNs});
      m_mostHeld = std::max(m_mostHeld, m_held.size());
      return true;
    }
    case FUSE_READDIR:  // the root's listing is left empty: only the image is looked up
      Reply(in.unique, 0);
      return true;
    case FUSE_STATFS: {
      fuse_statfs_out out{};
      out.st.bsize = 4096;
      out.st.frsize = 4096;
      out.st.namelen = 255;
      Reply(in.unique, 0, &out, sizeof out);
      return true;
    }
    case FUSE_RELEASE:
    case FUSE_RELEASEDIR:
    case FUSE_FLUSH:
    case FUSE_ACCESS:
      Reply(in.unique, 0);
      return true;
    case FUSE_FORGET:
    case FUSE_BATCH_FORGET:
    case FUSE_INTERRUPT:  // a held read is answered when due all the same
      return true;
    case FUSE_DESTROY:
      Reply(in.unique, 0);
      return false;
    default:
      Reply(in.unique, -ENOSYS);
      return true;
  }
}

void DelayFs::Serve() {
  for (;;) {
    AnswerDue();
    int timeout = -1;
    if (!m_held.empty()) {
      const long long wait = m_held.front().due - NowNs();
      timeout = wait <= 0 ? 0 : static_cast<int>((wait + 999999) / 1000000);
    }
    pollfd p{m_fuse, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeout);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (p.revents & (POLLERR | POLLHUP)) return;  // unmounted
    const ssize_t n = ::read(m_fuse, m_request.data(), m_request.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
    if (n < static_cast<ssize_t>(sizeof(fuse_in_header))) return;  // unmounted
    fuse_in_header in;
    std::memcpy(&in, m_request.data(), sizeof in);
    if (static_cast<std::size_t>(n) < m_request.size()) m_request[static_cast<std::size_t>(n)] = '\0';  // a name's end
    if (!Handle(in, m_request.data() + sizeof in)) return;
  }
}

int Usage() {
  std::fprintf(stderr, "usage: delayfs MOUNT IMAGE DELAY_MS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const char* mountPath = argv[1];
  char* end = nullptr;
  const long delayMs = std::strtol(argv[3], &end, 10);
  if (*argv[3] == '\0' || *end != '\0' || delayMs < 0 || delayMs > 60000) return Usage();

  const int image = ::open(argv[2], O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (image < 0 || ::fstat(image, &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "delayfs: not a readable file: %s\n", argv[2]);
    return 2;
  }
  const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
  if (fuse < 0) {
    std::fprintf(stderr, "delayfs: /dev/fuse: %s\n", std::strerror(errno));
    return 1;
  }
  const std::string options = "fd=" + std::to_string(fuse) + ",rootmode=40755,user_id=0,group_id=0," +
                              "allow_other,max_read=" + std::to_string(kMaxRead);
  if (::mount("delayfs", mountPath, "fuse.delayfs", MS_NOSUID | MS_NODEV | MS_RDONLY, options.c_str()) != 0) {
    std::fprintf(stderr, "delayfs: cannot mount at %s: %s\n", mountPath, std::strerror(errno));
    return 1;
  }
  std::printf("mounted\n");
  std::fflush(stdout);

  DelayFs fs(fuse, image, st.st_size, delayMs * 1000000LL);
  fs.Serve();
  fs.PrintCounts();
  return 0;
}
