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

#include "tests/support/fuse_wire.h"
#include "tests/support/in_child.h"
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

// Monotonic, so setting the wall clock cannot shorten or stretch a hold.
long long NowMs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// The server loop: INIT answered, every other request logged, held, then refused.
[[noreturn]] void Serve(int fuse, int log, int stallMs) {
  struct Held {
    std::uint64_t unique;  // the request
    long long     due;     // when it is refused
  };
  // Every request is held for the same stallMs, so due times enter in order and the front is
  // always the next one due.
  std::deque<Held> held;
  std::unique_ptr<char[]> buffer(new char[FUSE_MIN_READ_BUFFER + 128 * 1024]);
  for (;;) {
    // refuse what is due
    while (!held.empty() && held.front().due <= NowMs()) {
      FuseReply(fuse, held.front().unique, -EIO, nullptr, 0);
      held.pop_front();
    }
    pollfd p{fuse, POLLIN, 0};
    // With nothing held, poll waits without limit; otherwise it wakes when the front is due. A
    // request logged at 5000 with stallMs 1000 is due at 6000, so at 5400 the timeout is 600. The
    // max matters because a negative timeout would mean waiting without limit.
    const int timeout = held.empty() ? -1 : static_cast<int>(std::max(0LL, held.front().due - NowMs()));
    if (::poll(&p, 1, timeout) <= 0) continue;
    const ssize_t n = ::read(fuse, buffer.get(), FUSE_MIN_READ_BUFFER + 128 * 1024);
    // ENOENT means the request was withdrawn before it could be read; the connection itself is
    // still good.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
    // _exit skips the exit handlers and stdio buffers this child inherited from the test process.
    if (n < static_cast<ssize_t>(sizeof(fuse_in_header))) ::_exit(0);  // unmounted
    fuse_in_header in;
    std::memcpy(&in, buffer.get(), sizeof in);
    if (in.opcode == FUSE_INIT) {
      AnswerFuseInit(fuse, in, buffer.get() + sizeof in, 0);
      // INIT is neither logged nor held: the mount has to come up, and Requests() then shows only
      // what came after it.
      continue;
    }
    LogFuseRequest(log, in, OpcodeName(in.opcode));
    // FORGET and BATCH_FORGET take no reply in the FUSE protocol, and an INTERRUPT needs none, so
    // these are logged but never queued for refusal.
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
  m_fuseFd = MountFuse(mountPath, "stallfs", &m_why, type, owner);
  if (m_fuseFd < 0) return;
  // Created before the fork, so the child's log lines land in the same memory file that Requests()
  // reads here.
  m_logFd = AboveLowNumbers(::memfd_create("stallfs-log", MFD_CLOEXEC));
  m_server = ::fork();
  // Serve never returns, so the child cannot run on into the rest of the constructor or the test.
  if (m_server == 0) Serve(m_fuseFd, m_logFd, stallMs);
  // m_server stays negative, so the destructor will not detach the mount; it has to be done here.
  if (m_server < 0) {
    m_why = "fork failed";
    ::umount2(mountPath.c_str(), MNT_DETACH);
  }
}

StallingFuse::~StallingFuse() {
  // The test also guards the kill: a pid of -1 would signal every process the caller may signal.
  if (m_server > 0) {
    ::umount2(m_mountPath.c_str(), MNT_DETACH);
    ::kill(m_server, SIGKILL);
    ::waitpid(m_server, nullptr, 0);
  }
  // With the server reaped, closing this copy lets the kernel end the connection.
  if (m_fuseFd >= 0) ::close(m_fuseFd);
  if (m_logFd >= 0) ::close(m_logFd);
}

std::vector<std::string> StallingFuse::Requests() const { return FuseLogLines(m_logFd); }
