// Reads a desktop entry's [Desktop Entry] group into its keys and values, for the tests
// that compare the generated entry with the program.
#pragma once

#include <map>
#include <sstream>
#include <string>

// Keys and values of the [Desktop Entry] group of the entry's text.
inline std::map<std::string, std::string> ReadDesktopEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') inGroup = line == "[Desktop Entry]";
    std::size_t eq = line.find('=');
    if (inGroup && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}
