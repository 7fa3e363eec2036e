// Filling the desktop entry and metainfo templates from the version block.
#include "res/desktop/desktop_template.h"

#include <cctype>

namespace {

// OriginalFilename without its extension ("Tolvane.EXE" gives "Tolvane").
std::string ProgramName(const VersionBlock& block) {
  std::string name = VersionValue(block, "OriginalFilename");
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The value named name, or false when there is none.
bool LookUp(const std::string& name, const VersionBlock& block, std::string* value) {
  if (name == "ProgramName") {
    *value = ProgramName(block);
  } else if (name == "ProductVersionNumber") {
    *value = DottedVersion(block.fixed.dwProductVersionMS, block.fixed.dwProductVersionLS);
  } else if (name == "ReleaseDate") {
    *value = kReleaseDate;
  } else if (const char* text = VersionValue(block, name.c_str())) {
    *value = text;
  } else {
    return false;
  }
  return true;
}

std::string Escape(const std::string& value, TemplateSyntax syntax) {
  std::string out;
  for (char c : value) {
    if (syntax == TemplateSyntax::kDesktopEntry) {
      if (c == '\\') out += "\\\\";
      else if (c == '\n') out += "\\n";
      else out += c;
    } else {
      if (c == '&') out += "&amp;";
      else if (c == '<') out += "&lt;";
      else if (c == '>') out += "&gt;";
      else if (c == '"') out += "&quot;";
      else if (c == '\'') out += "&apos;";
      else out += c;
    }
  }
  return out;
}

// Length of the name starting at text[pos] (letters only), closed by an @; 0 if none.
std::size_t NameLength(const std::string& text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
  if (end == pos || end >= text.size() || text[end] != '@') return 0;
  return end - pos;
}

}  // namespace

bool FillTemplate(const std::string& text, const VersionBlock& block, TemplateSyntax syntax,
                  std::string* out, std::string* unknown) {
  out->clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t length = text[pos] == '@' ? NameLength(text, pos + 1) : 0;
    if (length == 0) {
      *out += text[pos++];
      continue;
    }
    std::string name = text.substr(pos + 1, length), value;
    if (!LookUp(name, block, &value)) {
      *unknown = name;
      return false;
    }
    *out += Escape(value, syntax);
    pos += length + 2;
  }
  return true;
}
