// A child process with openat2 (and more) filtered out by seccomp, reporting back through a pipe.
#include "tests/support/without_openat2.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace {

// The filter: each call of `calls` fails with `error`; every other call is allowed.
bool RefuseCalls(const std::vector<long>& calls, int error) {
  std::vector<sock_filter> code = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  // one test per call: on a match jump over the others to the refusal
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const auto skip = static_cast<unsigned char>(calls.size() - i);
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(calls[i]), skip, 0));
  }
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)));
  sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Moves a descriptor to a high number, so that the child's pipe never stands where the
// body's own files would (a body may fill the low numbers).
int AboveLowNumbers(int fd) {
  constexpr int kHigh = 900;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kHigh);
  ::close(fd);
  return moved;
}

}  // namespace

std::string RunWithoutOpenat2(const std::function<std::string()>& body) {
  return RunWithCallsRefused({SYS_openat2}, ENOSYS, body);
}

std::string RunWithCallsRefused(const std::vector<long>& calls, int error,
                                const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "child failed: no pipe";
  pipeFds[0] = AboveLowNumbers(pipeFds[0]);
  pipeFds[1] = AboveLowNumbers(pipeFds[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::string result = RefuseCalls(calls, error) ? body() : "child failed: no seccomp filter";
    (void)!::write(pipeFds[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string result;
  char chunk[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) result.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child failed: " + result;
  return result;
}
