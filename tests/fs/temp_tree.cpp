// A temp directory tree for one test, removed with everything in it at the end.
#include "temp_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("fixture: " + what);
}

}  // namespace

TempTree::TempTree() {
  std::vector<char> name{'/', 't', 'm', 'p', '/', 't', 'o', 'l', 'v', 'a', 'n', 'e', '-', 'f',
                         's', '-', 'X', 'X', 'X', 'X', 'X', 'X', '\0'};
  Check(::mkdtemp(name.data()) != nullptr, "mkdtemp");
  m_root = name.data();
}

TempTree::~TempTree() {
  std::error_code ec;
  std::filesystem::remove_all(m_root, ec);
}

void TempTree::MakeDir(const std::string& relative) const {
  Check(::mkdir(Path(relative).c_str(), 0755) == 0, "mkdir " + relative);
}

void TempTree::MakeFile(const std::string& relative, const std::string& content) const {
  std::ofstream out(Path(relative), std::ios::binary);
  out << content;
  Check(static_cast<bool>(out), "write " + relative);
}

void TempTree::MakeSymlink(const std::string& relative, const std::string& target) const {
  Check(::symlink(target.c_str(), Path(relative).c_str()) == 0, "symlink " + relative);
}

void TempTree::MakeFifo(const std::string& relative) const {
  Check(::mkfifo(Path(relative).c_str(), 0644) == 0, "mkfifo " + relative);
}

bool TempTree::Exists(const std::string& relative) const {
  struct stat st;
  return ::lstat(Path(relative).c_str(), &st) == 0;
}

bool TempTree::IsSymlink(const std::string& relative) const {
  struct stat st;
  return ::lstat(Path(relative).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string TempTree::Read(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
