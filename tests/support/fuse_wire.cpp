// The FUSE wire pieces the tests' servers share.
#include "tests/support/fuse_wire.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tests/support/fuse_init_reply.h"
#include "tests/support/in_child.h"

int MountFuse(const std::string& mountPath, const std::string& name, std::string* why,
              const std::string& type, const std::string& owner) {
  const int fuse = AboveLowNumbers(::open("/dev/fuse", O_RDWR | O_CLOEXEC));
  if (fuse < 0) {
    *why = std::string("/dev/fuse cannot be opened: ") + std::strerror(errno);
    return -1;
  }
  struct stat at;
  const bool file = ::lstat(mountPath.c_str(), &at) == 0 && S_ISREG(at.st_mode);
  const std::string ids = owner.empty() ? "user_id=" + std::to_string(::geteuid()) +
                                              ",group_id=" + std::to_string(::getegid())
                                        : owner;
  const std::string options = "fd=" + std::to_string(fuse) +
                              (file ? ",rootmode=100000," : ",rootmode=40000,") + ids;
  const std::string mountType = type.empty() ? "fuse." + name : type;
  if (::mount(name.c_str(), mountPath.c_str(), mountType.c_str(), MS_NOSUID | MS_NODEV,
              options.c_str()) != 0) {
    *why = std::string("a FUSE mount is not permitted here: ") + std::strerror(errno);
    ::close(fuse);
    return -1;
  }
  return fuse;
}

void FuseReply(int fuse, std::uint64_t unique, int error, const void* body, std::size_t size) {
  char buffer[8192];
  fuse_out_header out{};
  out.len = static_cast<std::uint32_t>(sizeof out + size);
  out.error = error;
  out.unique = unique;
  std::memcpy(buffer, &out, sizeof out);
  if (size) std::memcpy(buffer + sizeof out, body, size);
  (void)!::write(fuse, buffer, out.len);
}

void AnswerFuseInit(int fuse, const fuse_in_header& in, const char* body, std::uint32_t flags) {
  const fuse_init_out out = FuseInitAnswer(in, body, FuseInitGrant{flags, 16, 12});
  FuseReply(fuse, in.unique, 0, &out, sizeof out);
}

void LogFuseRequest(int log, const fuse_in_header& in, const char* name) {
  const std::string line = (name ? std::string(name) : "OPCODE " + std::to_string(in.opcode)) +
                           " node " + std::to_string(in.nodeid) + "\n";
  (void)!::write(log, line.data(), line.size());
}

std::vector<std::string> FuseLogLines(int log) {
  std::vector<std::string> lines;
  struct stat st;
  if (log < 0 || ::fstat(log, &st) != 0) return lines;
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  if (::pread(log, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}
