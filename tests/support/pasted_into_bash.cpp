// Runs `printf %s TEXT` as a bash script from a temp file (so no other shell reads TEXT
// first) and collects its output.
#include "tests/support/pasted_into_bash.h"

#include <cstdio>
#include <stdlib.h>
#include <unistd.h>

std::string PastedIntoBash(const std::string& text) {
  char script[] = "/tmp/tolvane-paste-XXXXXX";
  const int fd = ::mkstemp(script);
  if (fd < 0) return "(no temp file)";
  const std::string line = "printf %s " + text + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
  ::close(fd);
  std::string out = "(not written)";
  if (written) {
    out.clear();
    if (FILE* pipe = ::popen((std::string("bash ") + script).c_str(), "r")) {
      char buffer[256];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
      ::pclose(pipe);
    }
  }
  ::unlink(script);
  return out;
}
