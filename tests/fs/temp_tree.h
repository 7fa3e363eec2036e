// A temp directory tree under /tmp for one test, removed with everything in it at the end.
#pragma once

#include <string>

class TempTree {
 public:
  TempTree();   // makes /tmp/tolvane-fs-XXXXXX
  ~TempTree();  // removes the tree (symlinks are removed, never followed)
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Root() const { return m_root; }
  std::string Path(const std::string& relative) const { return m_root + "/" + relative; }

  void MakeDir(const std::string& relative) const;
  void MakeFile(const std::string& relative, const std::string& content = "") const;
  void MakeSymlink(const std::string& relative, const std::string& target) const;
  void MakeFifo(const std::string& relative) const;

  bool        Exists(const std::string& relative) const;    // lstat: the entry itself
  bool        IsSymlink(const std::string& relative) const;
  std::string Read(const std::string& relative) const;      // whole content, "" if none

 private:
  std::string m_root;  // absolute path of the tree
};
