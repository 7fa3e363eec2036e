// The stalling FUSE server: a forked child reading /dev/fuse, answering INIT only.
#include "tests/support/stalling_fuse.h"

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>

#include "tests/support/test_namespaces.h"

namespace {

// Names of the requests a sweep could cause (others print as their number).
const char* OpcodeName(std::uint32_t opcode) {
  switch (opcode) {
    case FUSE_LOOKUP:      return "LOOKUP";
    case FUSE_FORGET:      return "FORGET";
    case FUSE_GETATTR:     return "GETATTR";
    case FUSE_SETATTR:     return "SETATTR";
    case FUSE_READLINK:    return "READLINK";
    case FUSE_UNLINK:      return "UNLINK";
    case FUSE_RMDIR:       return "RMDIR";
    case FUSE_OPEN:        return "OPEN";
    case FUSE_READ:        return "READ";
    case FUSE_WRITE:       return "WRITE";
    case FUSE_STATFS:      return "STATFS";
    case FUSE_RELEASE:     return "RELEASE";
    case FUSE_GETXATTR:    return "GETXATTR";
    case FUSE_FLUSH:       return "FLUSH";
    case FUSE_OPENDIR:     return "OPENDIR";
    case FUSE_READDIR:     return "READDIR";
    case FUSE_RELEASEDIR:  return "RELEASEDIR";
    case FUSE_ACCESS:      return "ACCESS";
    case FUSE_CREATE:      return "CREATE";
    case FUSE_INTERRUPT:   return "INTERRUPT";
    case FUSE_READDIRPLUS: return "READDIRPLUS";
    default:               return nullptr;
  }
}

// Moves a descriptor of the server's to a high number, so that it never stands where the
// test's own files would (a test may fill the low numbers). -1 stays -1.
int AboveLowNumbers(int fd) {
  if (fd < 0) return fd;
  constexpr int kHigh = 900;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kHigh);
  ::close(fd);
  return moved;
}

long long NowMs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

void Reply(int fuse, std::uint64_t unique, int error, const void* body, std::size_t size) {
  fuse_out_header out{};
  out.len = static_cast<std::uint32_t>(sizeof out + size);
  out.error = error;
  out.unique = unique;
  char buffer[sizeof out + sizeof(fuse_init_out)];
  std::memcpy(buffer, &out, sizeof out);
  if (size) std::memcpy(buffer + sizeof out, body, size);
  (void)!::write(fuse, buffer, out.len);
}

void AnswerInit(int fuse, const fuse_in_header& in, const char* body) {
  fuse_init_in init{};
  std::memcpy(&init, body, std::min<std::size_t>(sizeof init, in.len - sizeof in));
  fuse_init_out out{};
  out.major = FUSE_KERNEL_VERSION;
  out.minor = FUSE_KERNEL_MINOR_VERSION;
  out.max_readahead = init.max_readahead;
  out.max_background = 16;
  out.congestion_threshold = 12;
  out.max_write = 4096;
  out.time_gran = 1;
  Reply(fuse, in.unique, 0, &out, sizeof out);
}

void Log(int log, const fuse_in_header& in) {
  const char* name = OpcodeName(in.opcode);
  const std::string line = (name ? std::string(name) : "OPCODE " + std::to_string(in.opcode)) +
                           " node " + std::to_string(in.nodeid) + "\n";
  (void)!::write(log, line.data(), line.size());
}

// The server loop: INIT answered, every other request logged, held, then refused.
[[noreturn]] void Serve(int fuse, int log, int stallMs) {
  struct Held {
    std::uint64_t unique;  // the request
    long long     due;     // when it is refused
  };
  std::deque<Held> held;
  std::unique_ptr<char[]> buffer(new char[FUSE_MIN_READ_BUFFER + 128 * 1024]);
  for (;;) {
    // refuse what is due
    while (!held.empty() && held.front().due <= NowMs()) {
      Reply(fuse, held.front().unique, -EIO, nullptr, 0);
      held.pop_front();
    }
    pollfd p{fuse, POLLIN, 0};
    const int timeout = held.empty() ? -1 : static_cast<int>(std::max(0LL, held.front().due - NowMs()));
    if (::poll(&p, 1, timeout) <= 0) continue;
    const ssize_t n = ::read(fuse, buffer.get(), FUSE_MIN_READ_BUFFER + 128 * 1024);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
    if (n < static_cast<ssize_t>(sizeof(fuse_in_header))) ::_exit(0);  // unmounted
    fuse_in_header in;
    std::memcpy(&in, buffer.get(), sizeof in);
    if (in.opcode == FUSE_INIT) {
      AnswerInit(fuse, in, buffer.get() + sizeof in);
      continue;
    }
    Log(log, in);
    const bool answered = in.opcode != FUSE_FORGET && in.opcode != FUSE_BATCH_FORGET &&
                          in.opcode != FUSE_INTERRUPT;
    if (answered) held.push_back({in.unique, NowMs() + stallMs});
  }
}

}  // namespace

StallingFuse::StallingFuse(const std::string& mountPath, int stallMs, const std::string& type,
                           const std::string& owner)
    : m_mountPath(mountPath) {
  if (!MountsRefused().empty()) {
    m_why = MountsRefused();
    return;
  }
  m_fuseFd = AboveLowNumbers(::open("/dev/fuse", O_RDWR | O_CLOEXEC));
  if (m_fuseFd < 0) {
    m_why = std::string("/dev/fuse cannot be opened: ") + std::strerror(errno);
    return;
  }
  struct stat at;
  const bool file = ::lstat(mountPath.c_str(), &at) == 0 && S_ISREG(at.st_mode);
  const std::string ids = owner.empty() ? "user_id=" + std::to_string(::geteuid()) + ",group_id=" +
                                              std::to_string(::getegid())
                                        : owner;
  const std::string options = "fd=" + std::to_string(m_fuseFd) +
                              (file ? ",rootmode=100000," : ",rootmode=40000,") + ids;
  if (::mount("stallfs", mountPath.c_str(), type.c_str(), MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    m_why = std::string("a FUSE mount is not permitted here: ") + std::strerror(errno);
    return;
  }
  m_logFd = AboveLowNumbers(::memfd_create("stallfs-log", MFD_CLOEXEC));
  m_server = ::fork();
  if (m_server == 0) Serve(m_fuseFd, m_logFd, stallMs);
  if (m_server < 0) {
    m_why = "fork failed";
    ::umount2(mountPath.c_str(), MNT_DETACH);
  }
}

StallingFuse::~StallingFuse() {
  if (m_server > 0) {
    ::umount2(m_mountPath.c_str(), MNT_DETACH);
    ::kill(m_server, SIGKILL);
    ::waitpid(m_server, nullptr, 0);
  }
  if (m_fuseFd >= 0) ::close(m_fuseFd);
  if (m_logFd >= 0) ::close(m_logFd);
}

std::vector<std::string> StallingFuse::Requests() const {
  std::vector<std::string> lines;
  struct stat st;
  if (m_logFd < 0 || ::fstat(m_logFd, &st) != 0) return lines;
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  if (::pread(m_logFd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}
