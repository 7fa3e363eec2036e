// A temporary directory that serves as one fixture drive: made by mkdtemp under /tmp,
// filled from a list of paths, removed with everything in it at the end.
#pragma once

#include <initializer_list>
#include <string>

class TempDrive {
 public:
  TempDrive();   // a fresh, empty directory
  ~TempDrive();  // removes the tree, never following a symlink or crossing a mount
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  const std::string& Root() const { return m_root; }  // absolute path of the directory
  std::string Real(const std::string& rel) const;      // absolute path of `rel`

  // Makes each '/'-separated path: one ending in '/' a directory, any other an empty
  // file; missing parents are made too.
  void Make(std::initializer_list<std::string> paths);
  bool Exists(const std::string& rel) const;            // `rel` is there

 private:
  std::string m_root;  // absolute path of the directory
};
