// A prepared child process reporting back through a pipe.
#include "tests/support/in_child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

int AboveLowNumbers(int fd) {
  if (fd < 0) return fd;
  constexpr int kHigh = 900;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kHigh);
  ::close(fd);
  return moved;
}

std::string RunInChild(const std::function<bool()>& prepare,
                       const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "child failed: no pipe";
  pipeFds[0] = AboveLowNumbers(pipeFds[0]);
  pipeFds[1] = AboveLowNumbers(pipeFds[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::string result = prepare() ? body() : "child not prepared";
    (void)!::write(pipeFds[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string result;
  char chunk[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
    result.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return "child failed: " + result;
  return result;
}
