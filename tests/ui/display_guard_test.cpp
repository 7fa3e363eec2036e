// The program started where no display can be opened: one clear line, exit status 1, no
// crash. Runs the built executable with a display name that names no server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ui/display_guard.h"

extern char** environ;

namespace {

// Runs `program` with the environment changed as given; returns its wait status and
// fills `err` with what it wrote to standard error.
int RunWithoutDisplay(const std::string& program, const std::vector<std::string>& env, std::string& err) {
  std::vector<std::string> keep;
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    if (var.rfind("DISPLAY=", 0) == 0 || var.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        var.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    keep.push_back(var);
  }
  keep.insert(keep.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& v : keep) envp.push_back(v.data());
  envp.push_back(nullptr);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    return -1;
  }
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(DisplayGuard, NoDisplayGivesOneLineAndExitStatusOne) {
  const std::vector<std::vector<std::string>> environments = {
      {"QT_QPA_PLATFORM=xcb", "DISPLAY=:4711"},  // a display with no server
      {"QT_QPA_PLATFORM=xcb"},                   // no display named at all
  };
  for (const auto& env : environments) {
    std::string err;
    int status = RunWithoutDisplay(TOLVANE_PROGRAM, env, err);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, DisplayGuard::FailureLine("Tolvane") + "\n");
  }
}

}  // namespace
