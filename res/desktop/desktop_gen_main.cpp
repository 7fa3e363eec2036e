// tolvane_desktop_gen: writes the desktop entry, the AppStream metainfo, the man page and
// the packaging files from their templates and the version block, so the version values
// are written in one place only.
//
// Usage: tolvane_desktop_gen TEMPLATE OUTPUT
// OUTPUT's name chooses the escaping (SyntaxForFile): .desktop, .xml, .cmake, .1, plain.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "res/desktop/desktop_template.h"
#include "res/version_info.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tolvane_desktop_gen TEMPLATE OUTPUT\n");
    return 2;
  }
  const std::string source = argv[1], target = argv[2];
  // read
  std::ifstream in(source, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "tolvane_desktop_gen: cannot read %s\n", source.c_str());
    return 1;
  }
  // fill
  std::string filled, unknown;
  if (!FillTemplate(text.str(), TolvaneVersionBlock(), SyntaxForFile(target), &filled,
                    &unknown)) {
    std::fprintf(stderr,
                 "tolvane_desktop_gen: %s names @%s@, which the version block does not hold\n",
                 source.c_str(), unknown.c_str());
    return 1;
  }
  // write
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << filled;
  out.close();
  if (!out) {
    std::fprintf(stderr, "tolvane_desktop_gen: cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}
