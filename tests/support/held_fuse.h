// A FUSE file system of the tests' own that serves a small fixed tree and holds one request:
// the first OPENDIR (or READDIR) of one directory is taken and left unanswered until the
// test releases it, as a server that stalled on that directory would (the kernel cannot
// take back a request the server has read). Every other request is answered at once.
//
//   /            a/  slow/  z/          every directory holds plan.txt; a/ also f1, f2, f3
//   the held request: the first `held` request for slow/
//
// Requests() logs what reached it; Holding() tells whether the held request is still held.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class HeldFuse {
 public:
  enum class Hold {
    kOpendir,  // slow/'s first OPENDIR
    kReaddir,  // slow/'s first READDIR
  };

  // Mounts the file system at the directory `mountPath` (in the test namespaces).
  HeldFuse(const std::string& mountPath, Hold held);
  ~HeldFuse();  // releases the held request, detaches the mount and ends the server
  HeldFuse(const HeldFuse&) = delete;
  HeldFuse& operator=(const HeldFuse&) = delete;

  bool Mounted() const { return m_server > 0; }
  const std::string& Why() const { return m_why; }  // why it is not mounted, "" if it is

  // Waits up to `ms` milliseconds for the held request to arrive; true once it is held.
  bool WaitUntilHeld(int ms) const;
  // True while the held request has arrived and is not answered yet.
  bool Holding() const;
  // Answers the held request (with EIO).
  void Release();

  // Every request received so far, in order, as "OPENDIR node 3".
  std::vector<std::string> Requests() const;

 private:
  std::string m_mountPath;    // where it is mounted
  int         m_fuseFd = -1;  // the connection (/dev/fuse)
  int         m_logFd = -1;   // the server's request log (a memfd shared with it)
  int         m_stateFd = -1; // one byte shared with the server: 0 waiting, 1 held, 2 answered
  int         m_release[2] = {-1, -1};  // a byte written here answers the held request
  pid_t       m_server = -1;  // the serving child process
  std::string m_why;          // why mounting failed
};
