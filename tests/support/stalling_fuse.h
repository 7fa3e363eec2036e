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
  // Mounts the file system at the directory `mountPath` (in the test namespaces); each
  // request is held `stallMs` milliseconds.
  explicit StallingFuse(const std::string& mountPath, int stallMs = 1000);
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
