// A child process with openat2 (and more) filtered out by seccomp.
#include "tests/support/without_openat2.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "tests/support/in_child.h"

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

}  // namespace

std::string RunWithoutOpenat2(const std::function<std::string()>& body) {
  return RunWithCallsRefused({SYS_openat2}, ENOSYS, body);
}

std::string RunWithCallsRefused(const std::vector<long>& calls, int error,
                                const std::function<std::string()>& body) {
  const std::string result = RunInChild([&] { return RefuseCalls(calls, error); }, body);
  return result == "child not prepared" ? "child failed: no seccomp filter" : result;
}
