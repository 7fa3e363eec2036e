// Files for the resource tests: the suites' temp tree, and whole-file reads.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

// The whole file at path, or an empty vector when it cannot be read.
inline std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole file at path as text, or "" when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& path) {
  std::vector<unsigned char> bytes = ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}
