// A temporary directory tree for one test: made by mkdtemp under /tmp, filled from lists of
// paths, removed with everything in it at the end without following a link or crossing a mount.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TempTree {
 public:
  TempTree();   // a fresh, empty directory /tmp/tolvane-XXXXXX
  ~TempTree();  // removes the whole tree, never following a symlink or crossing a mount
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The tree's own directory (absolute).
  const std::string& Root() const { return m_root; }
  // The absolute path of `rel`, a '/'-separated path inside the tree ("" is the root).
  std::string Real(const std::string& rel) const;

  // Makes each path: one ending in '/' is a directory, any other an empty file. Missing
  // parent directories are made as well; a directory already there is kept.
  void Make(std::initializer_list<std::string> paths) const;
  void Make(const std::vector<std::string>& paths) const;
  // Makes (or replaces) the file `rel` holding `content`; missing parents are made.
  void MakeFile(const std::string& rel, const std::string& content) const;
  // Makes a file of `bytes` bytes (a sparse file: nothing is written).
  void MakeSized(const std::string& rel, long long bytes) const;
  // Makes a symlink at `rel` that points at `target`.
  void Symlink(const std::string& rel, const std::string& target) const;
  // Makes a FIFO at `rel`.
  void Fifo(const std::string& rel) const;

  // True when `rel` exists (a symlink itself counts, dangling or not).
  bool Exists(const std::string& rel) const;
  // True when `rel` is a symlink.
  bool IsSymlink(const std::string& rel) const;
  // The whole content of the file `rel`; "" when it cannot be read.
  std::string Read(const std::string& rel) const;
  // The names in directory `rel`, "." and ".." left out, in the directory's own order.
  std::vector<std::string> ListingOrder(const std::string& rel) const;

 private:
  void MakeParents(const std::string& rel) const;

  std::string m_root;  // absolute path of the tree's directory
};
