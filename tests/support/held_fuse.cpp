// The holding FUSE server: a forked child reading /dev/fuse, serving a fixed tree.
#include "tests/support/held_fuse.h"

#include <dirent.h>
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
#include <memory>

#include "tests/support/fuse_wire.h"
#include "tests/support/test_namespaces.h"

namespace {

// One node of the served tree.
struct Node {
  std::uint64_t id;      // its node id (1: the root)
  std::uint64_t parent;  // its directory's node id
  const char*   name;    // its name there
  bool          dir;     // a directory
};

constexpr std::uint64_t kSlow = 3;  // the directory whose first request is held
const Node kNodes[] = {
    {1, 0, "", true},           {2, 1, "a", true},          {3, 1, "slow", true},
    {4, 1, "z", true},          {5, 2, "plan.txt", false},  {6, 2, "f1", false},
    {7, 2, "f2", false},        {8, 2, "f3", false},        {9, 3, "plan.txt", false},
    {10, 4, "plan.txt", false},
};
constexpr std::uint64_t kLongValid = 3600;     // seconds the kernel may cache names and attributes
constexpr std::uint64_t kLongAgo = 1000000000;  // every node's times: settled long ago

const Node* Find(std::uint64_t id) {
  for (const Node& n : kNodes)
    if (n.id == id) return &n;
  return nullptr;
}

const char* OpcodeName(std::uint32_t opcode) {
  switch (opcode) {
    case FUSE_LOOKUP:     return "LOOKUP";
    case FUSE_GETATTR:    return "GETATTR";
    case FUSE_OPENDIR:    return "OPENDIR";
    case FUSE_READDIR:    return "READDIR";
    case FUSE_RELEASEDIR: return "RELEASEDIR";
    case FUSE_FORGET:     return "FORGET";
    case FUSE_BATCH_FORGET: return "BATCH_FORGET";
    case FUSE_INTERRUPT:  return "INTERRUPT";
    default:              return nullptr;
  }
}

fuse_attr AttrOf(const Node& n) {
  fuse_attr attr{};
  attr.ino = n.id;
  attr.mode = n.dir ? (S_IFDIR | 0755) : (S_IFREG | 0644);
  attr.nlink = n.dir ? 2 : 1;
  attr.atime = attr.mtime = attr.ctime = kLongAgo;
  attr.blksize = 4096;
  return attr;
}

void AnswerLookup(int fuse, const fuse_in_header& in, const char* name) {
  for (const Node& n : kNodes) {
    if (n.parent != in.nodeid || std::strcmp(n.name, name) != 0) continue;
    fuse_entry_out out{};
    out.nodeid = n.id;
    out.entry_valid = out.attr_valid = kLongValid;
    out.attr = AttrOf(n);
    FuseReply(fuse, in.unique, 0, &out, sizeof out);
    return;
  }
  FuseReply(fuse, in.unique, -ENOENT, nullptr, 0);
}

void AnswerGetattr(int fuse, const fuse_in_header& in) {
  const Node* n = Find(in.nodeid);
  if (!n) return FuseReply(fuse, in.unique, -ENOENT, nullptr, 0);
  fuse_attr_out out{};
  out.attr_valid = kLongValid;
  out.attr = AttrOf(*n);
  FuseReply(fuse, in.unique, 0, &out, sizeof out);
}

// The entries of a directory from the read's offset on, as many as fit.
void AnswerReaddir(int fuse, const fuse_in_header& in, const char* body) {
  fuse_read_in read{};
  std::memcpy(&read, body, std::min<std::size_t>(sizeof read, in.len - sizeof in));
  char out[4096];
  std::size_t used = 0;
  std::uint64_t index = 0;
  for (const Node& n : kNodes) {
    if (n.parent != in.nodeid || n.id == 1) continue;
    if (index++ < read.offset) continue;
    const std::size_t nameLength = std::strlen(n.name);
    const std::size_t size = FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + nameLength);
    if (used + size > std::min<std::size_t>(read.size, sizeof out)) break;
    fuse_dirent entry{};
    entry.ino = n.id;
    entry.off = index;
    entry.namelen = static_cast<std::uint32_t>(nameLength);
    entry.type = n.dir ? DT_DIR : DT_REG;
    std::memset(out + used, 0, size);
    std::memcpy(out + used, &entry, FUSE_NAME_OFFSET);
    std::memcpy(out + used + FUSE_NAME_OFFSET, n.name, nameLength);
    used += size;
  }
  FuseReply(fuse, in.unique, 0, out, used);
}

void SetState(int state, char value) { (void)!::pwrite(state, &value, 1, 0); }

// The server loop: each request answered at once, but the held one, answered on release.
[[noreturn]] void Serve(int fuse, int log, int state, int release, HeldFuse::Hold held) {
  const std::uint32_t heldOpcode = held == HeldFuse::Hold::kOpendir ? FUSE_OPENDIR : FUSE_READDIR;
  std::uint64_t heldUnique = 0;  // the held request, 0 before it arrives
  bool released = false;         // the test released it (nothing is held from then on)
  std::unique_ptr<char[]> buffer(new char[FUSE_MIN_READ_BUFFER + 128 * 1024]);
  for (;;) {
    pollfd p[2] = {{fuse, POLLIN, 0}, {released ? -1 : release, POLLIN, 0}};
    if (::poll(p, 2, -1) <= 0) continue;
    if (p[1].revents != 0) {  // released: the held request answered, if it came
      released = true;
      if (heldUnique != 0) FuseReply(fuse, heldUnique, -EIO, nullptr, 0);
      SetState(state, 2);
    }
    if ((p[0].revents & POLLIN) == 0) {
      if (p[0].revents != 0) ::_exit(0);  // unmounted
      continue;
    }
    const ssize_t n = ::read(fuse, buffer.get(), FUSE_MIN_READ_BUFFER + 128 * 1024);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
    if (n < static_cast<ssize_t>(sizeof(fuse_in_header))) ::_exit(0);  // unmounted
    fuse_in_header in;
    std::memcpy(&in, buffer.get(), sizeof in);
    const char* body = buffer.get() + sizeof in;
    if (in.opcode == FUSE_INIT) {  // as common servers do: readdirs of one directory in parallel
      AnswerFuseInit(fuse, in, body, FUSE_PARALLEL_DIROPS);
      continue;
    }
    LogFuseRequest(log, in, OpcodeName(in.opcode));
    if (in.opcode == heldOpcode && in.nodeid == kSlow && heldUnique == 0 && !released) {  // hold it
      heldUnique = in.unique;
      SetState(state, 1);
      continue;
    }
    switch (in.opcode) {
      case FUSE_FORGET:
      case FUSE_BATCH_FORGET:
      case FUSE_INTERRUPT:   break;  // never answered
      case FUSE_LOOKUP:      AnswerLookup(fuse, in, body); break;
      case FUSE_GETATTR:     AnswerGetattr(fuse, in); break;
      case FUSE_READDIR:     AnswerReaddir(fuse, in, body); break;
      case FUSE_OPENDIR: {
        fuse_open_out out{};
        FuseReply(fuse, in.unique, 0, &out, sizeof out);
        break;
      }
      case FUSE_RELEASEDIR:  FuseReply(fuse, in.unique, 0, nullptr, 0); break;
      default:               FuseReply(fuse, in.unique, -ENOSYS, nullptr, 0); break;
    }
  }
}

char ReadState(int state) {
  char value = 0;
  return ::pread(state, &value, 1, 0) == 1 ? value : 0;
}

long long NowMs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

HeldFuse::HeldFuse(const std::string& mountPath, Hold held) : m_mountPath(mountPath) {
  if (!MountsRefused().empty()) {
    m_why = MountsRefused();
    return;
  }
  m_fuseFd = MountFuse(mountPath, "heldfs", &m_why);
  if (m_fuseFd < 0) return;
  m_logFd = ::memfd_create("heldfs-log", MFD_CLOEXEC);
  m_stateFd = ::memfd_create("heldfs-state", MFD_CLOEXEC);
  SetState(m_stateFd, 0);
  if (::pipe2(m_release, O_CLOEXEC) != 0) m_release[0] = m_release[1] = -1;
  m_server = ::fork();
  if (m_server == 0) Serve(m_fuseFd, m_logFd, m_stateFd, m_release[0], held);
  if (m_server < 0) {
    m_why = "fork failed";
    ::umount2(mountPath.c_str(), MNT_DETACH);
  }
}

HeldFuse::~HeldFuse() {
  if (m_server > 0) {
    Release();
    ::umount2(m_mountPath.c_str(), MNT_DETACH);
    ::kill(m_server, SIGKILL);
    ::waitpid(m_server, nullptr, 0);
  }
  for (int fd : {m_fuseFd, m_logFd, m_stateFd, m_release[0], m_release[1]})
    if (fd >= 0) ::close(fd);
}

bool HeldFuse::WaitUntilHeld(int ms) const {
  const long long until = NowMs() + ms;
  while (ReadState(m_stateFd) == 0 && NowMs() < until) ::usleep(1000);
  return ReadState(m_stateFd) == 1;
}

bool HeldFuse::Holding() const { return ReadState(m_stateFd) == 1; }

void HeldFuse::Release() {
  if (m_release[1] < 0) return;
  (void)!::write(m_release[1], "r", 1);
  // answered once the server has taken the byte: wait for it, briefly
  const long long until = NowMs() + 5000;
  while (ReadState(m_stateFd) == 1 && NowMs() < until) ::usleep(1000);
}

std::vector<std::string> HeldFuse::Requests() const { return FuseLogLines(m_logFd); }
