// A FUSE file system of the tests' own that stops answering once it is mounted, as a server
// that stalled would. It answers the kernel's INIT, then logs every request it receives and
// holds each for a while before refusing it with EIO. A test asserts that nothing it does
// sends this file system a single request; Requests() shows what was sent.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class StallingFuse {
 public:
  // Mounts the file system at `mountPath` (in the test namespaces), a directory or a regular
  // file (its root is then a file), typed `type` as mountinfo shows it; each request is held
  // `stallMs` milliseconds. `owner` gives the mount's owner options as mount(2) takes them
  // ("user_id=65534,group_id=65534,allow_other"); empty: the caller's own ids.
  explicit StallingFuse(const std::string& mountPath, int stallMs = 1000,
                        const std::string& type = "fuse.stallfs", const std::string& owner = "");
  ~StallingFuse();  // detaches the mount and ends the server
  StallingFuse(const StallingFuse&) = delete;
  StallingFuse& operator=(const StallingFuse&) = delete;

  bool Mounted() const { return m_server > 0; }
  const std::string& Why() const { return m_why; }  // why it is not mounted, "" if it is

  // Every request received so far, in order, as "GETATTR node 1".
  std::vector<std::string> Requests() const;

 private:
  std::string m_mountPath;   // where it is mounted
  int         m_fuseFd = -1; // the connection (/dev/fuse)
  int         m_logFd = -1;  // the server's request log (a memfd shared with it)
  pid_t       m_server = -1; // the serving child process
  std::string m_why;         // why mounting failed
};
